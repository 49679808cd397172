#!/usr/bin/env python3
"""Writes the message catalogue's C++ from its tables.

Each table app/Core/Messages/Tables/<Name>.messages becomes app/Core/Messages/<Name>Messages.h
(the classes, their constructors and their Describe functions) and <Name>MessagesTypes.cpp (the
function Register<Name>MessagesTypes that registers the table's enumerations and messages).
The syntax of a table is described at the top of App.messages.

    messagegen.py            rewrite the generated files
    messagegen.py --check    fail when a generated file differs from its table
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLES = ROOT / "app" / "Core" / "Messages" / "Tables"
OUT = ROOT / "app" / "Core" / "Messages"

CATALOGUE = ["GameApp", "Messages"]
ALIASES = [
    "Callback", "CallbackOf", "CameraRef", "ObjectList", "LocalizationDataRef", "SpriteRef",
    "SpriteList", "TextureRef", "StopwatchRef", "SceneObjectRef", "TransformList",
    "CarGameplayDataRef", "SettingRef",
]
ALIAS_RE = re.compile(r"(?<![:\w])(" + "|".join(ALIASES) + r")\b")


class TableError(Exception):
    pass


class Enum:
    def __init__(self, name, members):
        self.name = name
        self.members = members


class Ctor:
    def __init__(self, params, sets):
        self.params = params  # (name, field, type)
        self.sets = sets  # (field, expression)


class Message:
    def __init__(self, name, window):
        self.name = name
        self.window = window
        self.fields = []  # (name, type, default)
        self.setters = set()
        self.ctors = []
        self.enums = []


class Group:
    def __init__(self, path):
        self.path = path
        self.enums = []
        self.messages = []


def qualify(cpp_type):
    return ALIAS_RE.sub(r"::GameApp::Messages::\1", cpp_type.strip())


def split_params(text):
    params, depth, current = [], 0, ""
    for ch in text.replace("->", "\0"):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            params.append(current)
            current = ""
        else:
            current += ch
    if current.strip():
        params.append(current)
    return [param.replace("\0", "->") for param in params]


def parse_enum(rest, where):
    name, _, members = rest.partition(":")
    parsed = []
    for item in members.split():
        key, _, value = item.partition("=")
        if not value.lstrip("-").isdigit():
            raise TableError(f"{where}: enum member {item} needs a value")
        parsed.append((key, int(value)))
    return Enum(name.strip(), parsed)


def parse_ctor(rest, message, where):
    match = re.fullmatch(r"\((.*?)\)(?=\s|$)(.*)", rest.strip())
    if not match:
        raise TableError(f"{where}: a constructor is written (param: Type, ...)")
    params = []
    for param in split_params(match.group(1)):
        name, _, cpp_type = param.partition(":")
        name = name.strip()
        if "->" in name:
            name, field = (part.strip() for part in name.split("->"))
        else:
            field = name[0].upper() + name[1:]
        if field not in [f[0] for f in message.fields]:
            raise TableError(f"{where}: {message.name} has no field {field}")
        params.append((name, field, qualify(cpp_type)))
    sets = []
    for assignment in match.group(2).split():
        field, _, expression = assignment.partition("=")
        if field not in [f[0] for f in message.fields]:
            raise TableError(f"{where}: {message.name} has no field {field}")
        sets.append((field, expression))
    return Ctor(params, sets)


def parse(path):
    groups, group, message, includes = [], None, None, []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path.name}:{number}"
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        word, _, rest = line.strip().partition(" ")
        indented = line.startswith(" ")
        if word == "include":
            includes.append(rest.strip())
        elif word == "namespace":
            group = Group([part for part in rest.strip().split(".") if part])
            groups.append(group)
            message = None
        elif group is None:
            raise TableError(f"{where}: a table starts with a namespace line")
        elif word == "enum":
            target = message.enums if indented and message else group.enums
            target.append(parse_enum(rest, where))
        elif word == "message":
            name, *flags = rest.split()
            message = Message(name, "window" in flags)
            group.messages.append(message)
        elif message is None or not indented:
            raise TableError(f"{where}: {word} belongs to an indented message block")
        elif word == "field":
            name, _, typed = rest.partition(":")
            cpp_type, _, default = typed.partition("=")
            message.fields.append((name.strip(), qualify(cpp_type), default.strip()))
        elif word == "setter":
            message.setters.add(rest.strip())
        elif word == "ctor":
            message.ctors.append(parse_ctor(rest, message, where))
        else:
            raise TableError(f"{where}: unknown line {word}")
    return groups, includes


def stored_name(group, *names):
    return ".".join(CATALOGUE + group.path + [names[0]]) + "".join("+" + n for n in names[1:])


def cpp_namespace(group):
    return "::".join(CATALOGUE + group.path)


def emit_enum(enum, indent):
    lines = [f"{indent}enum class {enum.name} : int {{"]
    lines += [f"{indent}    {key} = {value}," for key, value in enum.members]
    lines.append(f"{indent}}};")
    return lines


def ctor_forms(message):
    forms = []
    for ctor in message.ctors:
        forms.append((ctor, False))
        if message.window:
            forms.append((ctor, True))
    return forms


def emit_message(group, message):
    base = (f"::GameApp::Messages::GUI::WindowEvent<{message.name}>" if message.window else
            f"::Quelmar::GlobalEvent::BaseEvent<{message.name}>")
    out = [f"/// \"{stored_name(group, message.name)}\"" +
           (" (a window message)." if message.window else "."),
           f"class {message.name} : public {base} {{", "public:"]
    for enum in message.enums:
        out += emit_enum(enum, "    ")
    for name, cpp_type, default in message.fields:
        const = "" if name in message.setters else "const "
        init = f" = {default}" if default else "{}"
        out.append(f"    {const}{cpp_type} {name}{init};")
    for ctor, with_window in ctor_forms(message):
        params = [f"{cpp_type} {name}" for name, _, cpp_type in ctor.params]
        if with_window:
            params += ["::GameApp::Messages::Callback opened",
                       "::GameApp::Messages::Callback closed"]
        explicit = "explicit " if len(params) == 1 else ""
        inits = []
        if with_window:
            inits.append(f"{base}(std::move(opened), std::move(closed))")
        assigned = {field: f"std::move({name})" for name, field, _ in ctor.params}
        assigned.update({field: expression for field, expression in ctor.sets})
        for field, _, _ in message.fields:
            if field in assigned:
                inits.append(f"{field}({assigned[field]})")
        if not params and not inits:
            out.append(f"    {message.name}() = default;")
            continue
        init = (" : " + ", ".join(inits)) if inits else ""
        out.append(f"    {explicit}{message.name}({', '.join(params)}){init} {{}}")
    out.append("")
    out.append(f"    static void Describe(Engine::TypeBuilder<{message.name}>& t) {{")
    out.append(f"        t.Base<{base}>();")
    for ctor, with_window in ctor_forms(message):
        types = [cpp_type for _, _, cpp_type in ctor.params]
        if with_window:
            types += ["::GameApp::Messages::Callback"] * 2
        out.append(f"        t.Constructor<{', '.join(types)}>();")
    out.append("    }")
    out.append("};")
    return out


def emit_header(table, groups, includes):
    out = ["// Generated by tools/messagegen/messagegen.py from "
           f"app/Core/Messages/Tables/{table}.messages; edit the table, not this file.",
           "#pragma once", "", '#include "app/Core/Messages/MessageFieldTypes.h"',
           '#include "app/Core/Messages/WindowEvent.h"'] + [
           f'#include "{include}"' for include in includes] + [
           '#include "engine/reflect/TypeBuilder.h"', '#include "runtime/Events/BaseEvent.h"', "",
           "#include <cstdint>", "#include <string>", "#include <utility>", "#include <vector>"]
    for group in groups:
        out += ["", f"namespace {cpp_namespace(group)} {{", ""]
        for enum in group.enums:
            out.append(f"/// \"{stored_name(group, enum.name)}\".")
            out += emit_enum(enum, "") + [""]
        for message in group.messages:
            out += emit_message(group, message) + [""]
        out.append(f"}} // namespace {cpp_namespace(group)}")
    return "\n".join(out) + "\n"


def emit_register_enum(enum, cpp, name):
    lines = [f"    RegisterEnum<{cpp}>(registry, \"{name}\", [](Engine::TypeBuilder<{cpp}>& t) {{"]
    lines += [f"        t.Member(\"{key}\", {cpp}::{key});" for key, _ in enum.members]
    lines.append("    });")
    return lines


def emit_source(table, groups):
    out = ["// Generated by tools/messagegen/messagegen.py from "
           f"app/Core/Messages/Tables/{table}.messages; edit the table, not this file.",
           f'#include "app/Core/Messages/{table}Messages.h"', "",
           '#include "app/Core/Messages/MessagesTypes.h"', "",
           "namespace GameApp::Messages {", "",
           f"void Register{table}MessagesTypes(Engine::TypeRegistry& registry) {{"]
    for group in groups:
        ns = cpp_namespace(group)
        for enum in group.enums:
            out += emit_register_enum(enum, f"::{ns}::{enum.name}", stored_name(group, enum.name))
        for message in group.messages:
            cpp = f"::{ns}::{message.name}"
            for enum in message.enums:
                out += emit_register_enum(enum, f"{cpp}::{enum.name}",
                                          stored_name(group, message.name, enum.name))
            kind = "RegisterWindowMessage" if message.window else "Quelmar::RegisterMessage"
            out.append(f"    {kind}<{cpp}>(registry, LIBRARY, \"{stored_name(group, message.name)}\");")
    out += ["}", "", "} // namespace GameApp::Messages"]
    return "\n".join(out) + "\n"


def clang_format(path, text):
    # The generated files follow the house format like every other file.
    return subprocess.run(["clang-format", f"--assume-filename={path}"], input=text, text=True,
                          capture_output=True, check=True, cwd=ROOT).stdout


def main(argv):
    check = "--check" in argv
    stale = []
    for table in sorted(TABLES.glob("*.messages")):
        try:
            groups, includes = parse(table)
        except TableError as error:
            print(f"messagegen: {error}", file=sys.stderr)
            return 2
        for path, text in ((OUT / f"{table.stem}Messages.h", emit_header(table.stem, groups, includes)),
                           (OUT / f"{table.stem}MessagesTypes.cpp",
                            emit_source(table.stem, groups))):
            text = clang_format(path, text)
            if path.exists() and path.read_text(encoding="utf-8") == text:
                continue
            if check:
                stale.append(path)
            else:
                path.write_text(text, encoding="utf-8")
    for path in stale:
        print(f"messagegen: {path.relative_to(ROOT)} is out of date", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
