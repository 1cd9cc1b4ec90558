"""The import and resource checker finds each fault alone in a program edited to have it.
  check_imports_test.py <program.exe>"""
import struct
import sys
import unittest

import pefile

import check_imports

PROGRAM = sys.argv.pop(1)


class Faults(unittest.TestCase):
    def setUp(self):
        with open(PROGRAM, "rb") as file:
            self.bytes = bytearray(file.read())
        self.pe = pefile.PE(data=bytes(self.bytes))

    def faults(self):
        return check_imports.faults(pefile.PE(data=bytes(self.bytes)))

    def replace(self, old, new):
        """Replaces the only occurrence of a string in the file by one of the same length."""
        self.assertEqual(self.bytes.count(old), 1, old)
        at = self.bytes.find(old)
        self.bytes[at:at + len(new)] = new

    def resource_entry(self, *path):
        """The directory entry reached by numeric ids: type, then id, then language."""
        entries, entry = self.pe.DIRECTORY_ENTRY_RESOURCE.entries, None
        for wanted in path:
            entry = next(e for e in entries if e.id == wanted)
            entries = entry.directory.entries if hasattr(entry, "directory") else []
        return entry

    def renumber(self, new_id, *path):
        struct.pack_into("<I", self.bytes, self.resource_entry(*path).struct.get_file_offset(),
                         new_id)

    def resource_offset(self, kind, item):
        language = self.resource_entry(kind, item).directory.entries[0]
        return self.pe.get_offset_from_rva(language.data.struct.OffsetToData)

    def test_the_program_as_built_has_none(self):
        self.assertEqual(self.faults(), [])

    def test_a_dll_of_its_own(self):
        self.replace(b"GLU32.DLL\0", b"GLX32.DLL\0")
        self.assertEqual(self.faults(), ["imports GLX32.DLL", "does not import GLU32.DLL"])

    def test_a_missing_function(self):
        for dll, name in check_imports.NEEDED_FUNCTIONS:
            with self.subTest(name):
                self.setUp()
                old = name.encode() + b"\0"
                self.replace(old, old[:-2] + bytes([old[-2] ^ 1]) + b"\0")
                self.assertEqual(self.faults(), [f"does not import {dll}!{name}"])

    def test_a_console_program(self):
        offset = self.pe.OPTIONAL_HEADER.get_field_absolute_offset("Subsystem")
        struct.pack_into("<H", self.bytes, offset,
                         pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"])
        self.assertEqual(self.faults(), ["is not a Windows GUI program"])

    def test_no_icon_group(self):
        self.renumber(15, check_imports.RT_GROUP_ICON)
        self.assertEqual(self.faults(), ["no icon group"])

    def test_an_icon_group_naming_a_missing_image(self):
        image = self.resource_entry(check_imports.RT_ICON).directory.entries[0]
        size = self.resource_entry(check_imports.RT_ICON, image.id).directory.entries[0] \
            .data.struct.Size
        self.renumber(999, check_imports.RT_ICON, image.id)
        self.assertEqual(self.faults(),
                         [f"icon group names image {image.id} of {size} bytes, not there"])

    def test_the_first_and_the_last_image_of_the_icon_group_missing(self):
        group = self.resource_entry(check_imports.RT_GROUP_ICON).directory.entries[0]
        offset = self.resource_offset(check_imports.RT_GROUP_ICON, group.id)
        count = struct.unpack_from("<H", self.bytes, offset + 4)[0]
        self.assertGreater(count, 1, "an icon group of one image has no first and last")
        for place in (0, count - 1):
            with self.subTest(place=place):
                self.setUp()
                size, image = struct.unpack_from("<IH", self.bytes, offset + 6 + 14 * place + 8)
                self.renumber(999, check_imports.RT_ICON, image)
                self.assertEqual(self.faults(),
                                 [f"icon group names image {image} of {size} bytes, not there"])

    def test_no_version_information(self):
        self.renumber(17, check_imports.RT_VERSION)
        self.assertEqual(self.faults(), ["no version information"])

    def test_version_information_without_its_fixed_part(self):
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        struct.pack_into("<I", self.bytes, fixed.get_field_absolute_offset("Signature"), 0)
        self.assertEqual(self.faults(), ["version information without its fixed part"])

    def test_version_information_of_a_library(self):
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        struct.pack_into("<I", self.bytes, fixed.get_field_absolute_offset("FileType"), 2)
        self.assertEqual(self.faults(),
                         ["version information for file type 2, not an application"])

    def test_no_manifest_for_the_process(self):
        self.renumber(2, check_imports.RT_MANIFEST, check_imports.PROCESS_MANIFEST)
        self.assertEqual(self.faults(), ["no manifest"])

    def test_a_manifest_that_is_not_xml(self):
        offset = self.resource_offset(check_imports.RT_MANIFEST, check_imports.PROCESS_MANIFEST)
        self.bytes[offset] = ord("x")
        faults = self.faults()
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("a manifest that is not XML"), faults)


if __name__ == "__main__":
    unittest.main()
