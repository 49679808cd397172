/*
 * Sends numbered messages between graphs and receives them. A sender pin raises a LogicMessage
 * with the id of its definition, then executes Complete. A receiver compares that id with its own
 * and passes the message to one of two outputs, chosen by whether the data is null. The id is the
 * only link between the two sides, so neither holds a reference to the other.
 */
#include "components/BaseComponents/Logic/Messages/LogicMessage.h"
#include "components/BaseComponents/Logic/Messages/ReceiveMessageComponent.h"
#include "components/BaseComponents/Logic/Messages/SendMessageComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"

namespace Quelmar::Components {

namespace {
constexpr CatalogueFolder MESSAGES_FOLDER{"Quelmar Components/Base/Logic/Messages", "#FF9900FF"};

} // namespace

void SendMessageComponent::Constructor() {
    SendDataMessage.Handler = {this, &SendMessageComponent::SendDataMessageHandler};
    SendEmptyMessage.Handler = {this, &SendMessageComponent::SendEmptyMessageHandler};
}

void SendMessageComponent::SendDataMessageHandler(const Engine::Value& data) {
    // Complete follows only when Call returns; an exception leaving Call would skip it.
    LogicMessage::Call(Message.Id, data);
    Complete.Execute();
}

void SendMessageComponent::SendEmptyMessageHandler() {
    // A default Value stands for no data, which is what the receiver tests for with IsNull.
    LogicMessage::Call(Message.Id, Engine::Value());
    Complete.Execute();
}

void SendMessageComponent::Describe(Engine::TypeBuilder<SendMessageComponent>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, MESSAGES_FOLDER, "SendMessage");
    t.Field("SendDataMessage", &SendMessageComponent::SendDataMessage);
    t.Field("SendEmptyMessage", &SendMessageComponent::SendEmptyMessage);
    t.Field("Complete", &SendMessageComponent::Complete);
    t.Field("Message", &SendMessageComponent::Message);
}

void ReceiveMessageComponent::OnLogicMessage(const LogicMessage& message) {
    // A message carries no target, so the receiver filters by id: one set to 5 ignores a message
    // with id 3.
    if (message.MessageId != Message.Id) {
        return;
    }
    // Null data sent through SendDataMessage also ends at EmptyMessage, so the receiver cannot
    // tell which sender pin was used.
    if (!message.Data.IsNull()) {
        DataMessage.Execute(message.Data);
    } else {
        EmptyMessage.Execute();
    }
}

void ReceiveMessageComponent::Describe(Engine::TypeBuilder<ReceiveMessageComponent>& t) {
    t.Base<LogicComponentWithEventSubscribers>();
    Catalogue(t, MESSAGES_FOLDER, "ReceiveMessage");
    t.Field("DataMessage", &ReceiveMessageComponent::DataMessage);
    t.Field("EmptyMessage", &ReceiveMessageComponent::EmptyMessage);
    t.Field("Message", &ReceiveMessageComponent::Message);
    // The handler attribute marks this method for event delivery, and the access argument records
    // that it is private.
    t.Method("OnLogicMessage", &ReceiveMessageComponent::OnLogicMessage,
             Engine::MemberAccess::Private)
        .Attribute(GlobalEvent::HandlerEvent::NAME);
}

} // namespace Quelmar::Components
