"""Fails when a Windows executable imports a DLL other than the system's own, lacks a function
the program needs, is not a GUI program, or lacks its icon, version information or manifest.
  check_imports.py <program.exe>"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

SYSTEM_DLLS = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "OPENGL32.DLL", "GLU32.DLL",
               "MSVCRT.DLL"}
NEEDED_DLLS = ["OPENGL32.DLL", "GLU32.DLL", "USER32.DLL", "GDI32.DLL"]
# The question is shown on every ANSI code page: as GBK bytes where it is 936, converted and
# through the wide box elsewhere.
NEEDED_FUNCTIONS = [("KERNEL32.DLL", "GetACP"), ("KERNEL32.DLL", "MultiByteToWideChar"),
                    ("USER32.DLL", "MessageBoxA"), ("USER32.DLL", "MessageBoxW")]
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
# The manifest the loader reads for a process.
PROCESS_MANIFEST = 1
VFT_APP = 1


def imports(pe):
    """Each imported DLL, in capitals, with the names of the functions taken from it."""
    table = {}
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        names = table.setdefault(entry.dll.decode().upper(), set())
        names.update(i.name.decode() for i in entry.imports if i.name)
    return table


def resources(pe):
    """{(type, id): data} of every resource, in any language; a named type or id is None."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for item in kind.directory.entries:
            for language in item.directory.entries:
                data = language.data.struct
                found[(kind.id, item.id)] = pe.get_data(data.OffsetToData, data.Size)
    return found


def icon_faults(found):
    groups = [data for (kind, _), data in found.items() if kind == RT_GROUP_ICON]
    if not groups:
        return ["no icon group"]
    faults = []
    for group in groups:
        reserved, kind, count = struct.unpack_from("<HHH", group)
        if reserved != 0 or kind != 1 or count == 0 or len(group) != 6 + 14 * count:
            faults.append("an icon group that is not a list of icons")
            continue
        for at in range(6, len(group), 14):
            size, image = struct.unpack_from("<IH", group, at + 8)
            if len(found.get((RT_ICON, image), b"")) != size:
                faults.append(f"icon group names image {image} of {size} bytes, not there")
    return faults


def version_faults(pe, found):
    if not any(kind == RT_VERSION for kind, _ in found):
        return ["no version information"]
    fixed = getattr(pe, "VS_FIXEDFILEINFO", [])
    if not fixed or fixed[0].Signature != 0xFEEF04BD:
        return ["version information without its fixed part"]
    if fixed[0].FileType != VFT_APP:
        return [f"version information for file type {fixed[0].FileType}, not an application"]
    return []


def manifest_faults(found):
    manifest = found.get((RT_MANIFEST, PROCESS_MANIFEST))
    if manifest is None:
        return ["no manifest"]
    try:
        root = ElementTree.fromstring(manifest)
    except ElementTree.ParseError as error:
        return [f"a manifest that is not XML: {error}"]
    if root.tag != "{urn:schemas-microsoft-com:asm.v1}assembly":
        return [f"a manifest whose root is {root.tag}"]
    return []


def faults(pe):
    table = imports(pe)
    if not table:
        return ["no import table"]
    found = [f"imports {dll}" for dll in sorted(table) if dll not in SYSTEM_DLLS]
    found += [f"does not import {dll}" for dll in NEEDED_DLLS if dll not in table]
    found += [f"does not import {dll}!{name}" for dll, name in NEEDED_FUNCTIONS
              if name not in table.get(dll, ())]
    if pe.OPTIONAL_HEADER.Subsystem != pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]:
        found.append("is not a Windows GUI program")
    resource_table = resources(pe)
    found += icon_faults(resource_table)
    found += version_faults(pe, resource_table)
    found += manifest_faults(resource_table)
    return found


def main(path):
    pe = pefile.PE(path)
    found = faults(pe)
    for fault in found:
        print(f"{path}: {fault}")
    print(f"{path} imports: {' '.join(sorted(imports(pe)))}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
