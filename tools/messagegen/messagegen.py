#!/usr/bin/env python3
"""Writes the message catalogue's C++ from its tables.

Each namespace of the catalogue gets one header of declarations, whatever table declares into
it: GameApp.Messages.A.B is app/Core/Messages/A/BMessages.h, the top level TopLevelMessages.h.
A header holds the classes, their constructors and stored names, and declares Describe. Each
table app/Core/Messages/Tables/<Name>.messages gets <Name>MessagesTypes.cpp (the Describe bodies
of its messages and Register<Name>MessagesTypes, which registers its enumerations and messages)
and the umbrella <Name>Messages.h that includes the headers of every namespace it declares into
(none when that is the table's only namespace header already).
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
    def __init__(self, path, table):
        self.path = path
        self.table = table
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
            group = Group([part for part in rest.strip().split(".") if part], path.stem)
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


def header_of(path):
    """The header of the namespace GameApp.Messages.<path>, relative to app/Core/Messages."""
    if not path:
        return "TopLevelMessages.h"
    return "/".join(path[:-1] + [path[-1] + "Messages.h"])


def include_of(relative):
    return f'#include "app/Core/Messages/{relative}"'


def base_of(message):
    return (f"::GameApp::Messages::GUI::WindowEvent<{message.name}>" if message.window else
            f"::Quelmar::GlobalEvent::BaseEvent<{message.name}>")


def generated_line(tables):
    names = ", ".join(f"app/Core/Messages/Tables/{table}.messages" for table in tables)
    edit = "the tables" if len(tables) > 1 else "the table"
    return f"// Generated by tools/messagegen/messagegen.py from {names}; edit {edit}, not this file."


def emit_message(group, message):
    base = base_of(message)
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
    out.append(f"    static constexpr Engine::StoredName<{message.name}> STORED_NAME{{"
               f"\"{stored_name(group, message.name)}\"}};")
    out.append(f"    static void Describe(Engine::TypeBuilder<{message.name}>& t);")
    out.append("};")
    return out


def emit_describe(group, message):
    out = [f"void {message.name}::Describe(Engine::TypeBuilder<{message.name}>& t) {{",
           f"    t.Base<{base_of(message)}>();"]
    # The fields are described so that a message can be read back (traces, the editor's view).
    for name, _, _ in message.fields:
        out.append(f"    t.Field(\"{name}\", &{message.name}::{name});")
    for ctor, with_window in ctor_forms(message):
        types = [cpp_type for _, _, cpp_type in ctor.params]
        if with_window:
            types += ["::GameApp::Messages::Callback"] * 2
        out.append(f"    t.Constructor<{', '.join(types)}>();")
    out.append("}")
    return out


def emit_header(groups, includes):
    """The header of one namespace: `groups` are its groups, in table order."""
    tables = list(dict.fromkeys(group.table for group in groups))
    window = any(message.window for group in groups for message in group.messages)
    out = [generated_line(tables), "#pragma once", "",
           include_of("MessageFieldTypes.h")] + (
           [include_of("WindowEvent.h")] if window else []) + [
           f'#include "{include}"' for include in includes] + [
           '#include "engine/reflect/StoredName.h"', '#include "runtime/Events/BaseEvent.h"', "",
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


def emit_umbrella(table, headers):
    out = [generated_line([table]), "#pragma once", "",
           f"// Every namespace that {table}.messages declares into; a file that needs only some "
           "of them includes their headers instead.", ""]
    out += [include_of(header) for header in sorted(headers)]
    return "\n".join(out) + "\n"


def emit_register_enum(enum, cpp, name):
    lines = [f"    RegisterEnum<{cpp}>(registry, \"{name}\", [](Engine::TypeBuilder<{cpp}>& t) {{"]
    lines += [f"        t.Member(\"{key}\", {cpp}::{key});" for key, _ in enum.members]
    lines.append("    });")
    return lines


def emit_source(table, groups):
    headers = sorted(dict.fromkeys(header_of(group.path) for group in groups))
    out = [generated_line([table])] + [include_of(header) for header in headers] + [
           "", include_of("MessagesTypes.h"), '#include "engine/describe/TypeBuilder.h"']
    for group in groups:
        if not group.messages:
            continue
        ns = cpp_namespace(group)
        out += ["", f"namespace {ns} {{", ""]
        for message in group.messages:
            out += emit_describe(group, message) + [""]
        out.append(f"}} // namespace {ns}")
    out += ["", "namespace GameApp::Messages {", "",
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
            kind = "RegisterWindowMessage" if message.window else "RegisterMessage"
            out.append(f"    {kind}<{cpp}>(registry);")
    out += ["}", "", "} // namespace GameApp::Messages"]
    return "\n".join(out) + "\n"


def clang_format(path, text):
    # The generated files follow the house format like every other file.
    return subprocess.run(["clang-format", f"--assume-filename={path}"], input=text, text=True,
                          capture_output=True, check=True, cwd=ROOT).stdout


def generated_files():
    """Every file this tool writes, as {path: text}; raises TableError for a bad table."""
    tables = {}
    for table in sorted(TABLES.glob("*.messages")):
        tables[table.stem] = parse(table)
    namespaces = {}  # header -> ([group], [include])
    for _, (groups, includes) in tables.items():
        for group in groups:
            entry = namespaces.setdefault(header_of(group.path), ([], []))
            entry[0].append(group)
            entry[1].extend(include for include in includes if include not in entry[1])
    files = {}
    for header, (groups, includes) in namespaces.items():
        files[OUT / header] = emit_header(groups, includes)
    for table, (groups, _) in tables.items():
        files[OUT / f"{table}MessagesTypes.cpp"] = emit_source(table, groups)
        umbrella = f"{table}Messages.h"
        headers = set(header_of(group.path) for group in groups)
        if headers != {umbrella}:
            if umbrella in namespaces:
                raise TableError(f"{table}.messages: its umbrella {umbrella} is a namespace header")
            files[OUT / umbrella] = emit_umbrella(table, headers)
    return files


def main(argv):
    check = "--check" in argv
    try:
        files = generated_files()
    except TableError as error:
        print(f"messagegen: {error}", file=sys.stderr)
        return 2
    stale = []
    for path, text in files.items():
        text = clang_format(path, text)
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        if check:
            stale.append((path, "is out of date"))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    # A file this tool wrote once whose namespace or table is gone.
    for path in sorted(OUT.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path in files:
            continue
        if path.read_text(encoding="utf-8").startswith("// Generated by tools/messagegen/"):
            if check:
                stale.append((path, "is left over: no table declares its namespace"))
            else:
                path.unlink()
    for path, reason in stale:
        print(f"messagegen: {path.relative_to(ROOT)} {reason}", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
