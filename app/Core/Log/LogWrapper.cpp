#include "app/Core/Log/LogWrapper.h"

#include "engine/log/Debug.h"
#include "engine/storage/PersistentData.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace GameApp {

namespace {

constexpr const char* LOG_FILE_NAME_STR = "internal.log";

std::string ErrnoMessage() {
    return std::generic_category().message(errno);
}

} // namespace

LogWrapper::~LogWrapper() {
    if (_listening) {
        Engine::Debug::RemoveListener(_listenerToken);
    }
}

void LogWrapper::Initialize() {
    if (!_logPath.empty()) {
        return;
    }
    _logPath = Engine::PersistentData::Resolve(LOG_FILE_NAME_STR);
    CloseFile(); // another instance's file, in a process that made two
    std::error_code ignored;
    std::filesystem::remove(_logPath, ignored);
    PrepareLogFile();
    _listenerToken =
        Engine::Debug::AddListener([this](const Engine::LogEntry& entry) { HandleLog(entry); });
    _listening = true;
}

void LogWrapper::Reinitialize() {
    if (_logPath.empty() || _fileStream != nullptr) {
        return;
    }
    PrepareLogFile();
}

void LogWrapper::PrepareLogFile() {
    // A fresh file each time: reopening the uploaded file at its start without truncating it
    // would leave the tail of the old content behind the new entries.
    std::FILE* file = std::fopen(_logPath.c_str(), "wb");
    if (file == nullptr) {
        Engine::Debug::LogWarning("[LogWrapper]: <PrepareLogFile> error " + ErrnoMessage());
        return;
    }
    _fileStream = file;
}

void LogWrapper::HandleLog(const Engine::LogEntry& entry) {
    if (_fileStream == nullptr || entry.type == Engine::LogType::Warning) {
        return;
    }
    std::string line = entry.text;
    if (entry.type == Engine::LogType::Assert || entry.type == Engine::LogType::Exception) {
        line += ": ";
        line += entry.stackTrace;
    }
    line += '\n';
    // Flushed per entry so that the file holds every line up to a crash.
    if (std::fwrite(line.data(), 1, line.size(), _fileStream) != line.size() ||
        std::fflush(_fileStream) != 0) {
        // Not logged: a warning about the log file from inside the log would only repeat.
        std::clearerr(_fileStream);
    }
}

bool LogWrapper::CloseFile() {
    if (_fileStream == nullptr) {
        return true;
    }
    const int result = std::fclose(_fileStream);
    _fileStream = nullptr;
    return result == 0;
}

std::optional<std::vector<std::uint8_t>> LogWrapper::GetFile() {
    CloseFile();
    std::ifstream in(_logPath, std::ios::binary);
    if (_logPath.empty() || !in) {
        const std::string reason =
            _logPath.empty() ? "the log is not initialized" : "cannot open " + _logPath.string();
        Engine::Debug::LogWarning("[LogWrapper]: <GetFile> error " + reason);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Engine::Debug::LogWarning("[LogWrapper]: <GetFile> error cannot read " + _logPath.string());
        return std::nullopt;
    }
    return bytes;
}

void LogWrapper::Dispose() {
    if (!CloseFile()) {
        Engine::Debug::LogWarning("[LogWrapper]: <Dispose> error " + ErrnoMessage());
    }
    if (_listening) {
        Engine::Debug::RemoveListener(_listenerToken);
        _listening = false;
    }
    if (!_logPath.empty()) {
        std::error_code error;
        std::filesystem::remove(_logPath, error);
        if (error) {
            Engine::Debug::LogWarning("[LogWrapper]: <Dispose> error " + error.message());
        }
    }
}

} // namespace GameApp
