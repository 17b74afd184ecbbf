"""Checks what the portable code includes, read from the sources themselves.

- The saver's modules include one another without a cycle. A module is a
  header and its source file together (mMain.h and mMain.cpp), so that a
  source file reaching back into a module that includes it counts as a cycle
  even when the headers alone would not show one.
- saver/, sprites/ and email/ take from platform/ only the portable interface
  (win32.h, forms.h and forms/*.h, runtime.h, picture.h), include no
  operating-system or toolkit header, and hold no conditional compilation.
- The software drawing layer (platform/soft_gdi/ and its bmp/ reader) is
  plain C++ too: it takes from platform/ only itself and the stand-in's
  declarations, and includes no system header either.

The checker is tried on tiny fixture folders first, each showing one fault,
so a checker that finds nothing cannot pass for a tree that is clean.

Run: /usr/bin/python3 tests/build/portable_includes_test.py [repository root]
"""

import os
import re
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PORTABLE_FOLDERS = ("saver", "sprites", "email")
PLATFORM_INTERFACE = re.compile(r"^platform/(win32\.h|forms\.h|forms/[A-Za-z0-9_]+\.h|runtime\.h|picture\.h)$")
# The standard library's headers have plain names (<cstdint>, <string_view>);
# a name with a suffix or a folder (<unistd.h>, <X11/Xlib.h>, <FL/Fl.H>) is
# a header of the system or of a toolkit.
# The drawing layer's folders, and what of platform/ they may include.
DRAWING_FOLDERS = ("platform/soft_gdi", "platform/soft_gdi/bmp", "platform/soft_gdi/test_seam")
DRAWING_INTERFACE = re.compile(r"^platform/(soft_gdi/[A-Za-z0-9_/]+\.h|stand_in/[A-Za-z0-9_]+\.h)$")
STANDARD_HEADER = re.compile(r"^[a-z_]+$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CONDITIONAL = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b")


def source_files(folder):
    """The headers and source files of one folder, sorted by name."""
    names = [n for n in os.listdir(folder) if n.endswith((".h", ".cpp"))]
    return sorted(os.path.join(folder, n) for n in names)


def includes(path):
    """(line number, '<' or '"', name) for every include of the file."""
    found = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                found.append((number, m.group(1), m.group(2)))
    return found


def module_of(path):
    return os.path.splitext(os.path.basename(path))[0]


def module_graph(folder):
    """Module -> the set of the folder's other modules that it includes.

    An include names a file of the folder either with the folder's name in
    front ("saver/mMain.h") or without it ("mMain.h")."""
    prefix = os.path.basename(os.path.normpath(folder)) + "/"
    own = {os.path.basename(p) for p in source_files(folder)}
    graph = {}
    for path in source_files(folder):
        module = module_of(path)
        edges = graph.setdefault(module, set())
        for _, kind, name in includes(path):
            if kind != '"':
                continue
            file_name = name[len(prefix):] if name.startswith(prefix) else name
            if file_name in own and module_of(file_name) != module:
                edges.add(module_of(file_name))
    return graph


def cycles(graph):
    """Every group of modules that reach one another (Tarjan's strongly
    connected components of more than one module), each sorted by name."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    groups = []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for succ in sorted(graph.get(node, ())):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(groups)


def portability_faults(folder, interface=PLATFORM_INTERFACE):
    """'file:line: what' for every include outside the portable interface (or
    the one given) and every conditional-compilation line."""
    faults = []
    for path in source_files(folder):
        shown = os.path.relpath(path, os.path.dirname(os.path.normpath(folder)))
        for number, kind, name in includes(path):
            if kind == "<" and not STANDARD_HEADER.match(name):
                faults.append(f"{shown}:{number}: includes the system header <{name}>")
            elif kind == '"' and name.startswith("platform/") and not interface.match(name):
                faults.append(f"{shown}:{number}: includes \"{name}\", which is not the portable interface")
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if CONDITIONAL.match(line):
                    faults.append(f"{shown}:{number}: conditional compilation: {line.strip()}")
    return faults


class Fixture:
    """A temporary folder named like one of ours, filled with tiny files."""

    def __init__(self, name, files):
        self._dir = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self._dir.name, name)
        os.mkdir(self.folder)
        for file_name, text in files.items():
            with open(os.path.join(self.folder, file_name), "w", encoding="utf-8") as f:
                f.write(text)

    def __enter__(self):
        return self.folder

    def __exit__(self, *exc):
        self._dir.cleanup()


class CheckerFindsFaults(unittest.TestCase):
    def test_a_source_file_reaching_back_into_its_includer_is_a_cycle(self):
        # The headers alone are acyclic; b.cpp closes the loop a -> b -> a.
        with Fixture("saver", {
            "a.h": "#pragma once\n",
            "a.cpp": '#include "saver/a.h"\n#include "saver/b.h"\n',
            "b.h": "#pragma once\n",
            "b.cpp": '#include "saver/b.h"\n#include "a.h"\n',
        }) as folder:
            self.assertEqual(cycles(module_graph(folder)), [["a", "b"]])

    def test_a_longer_loop_is_found_and_a_chain_is_not(self):
        files = {
            "a.cpp": '#include "saver/b.h"\n', "b.h": "", "b.cpp": '#include "saver/c.h"\n',
            "c.h": "", "c.cpp": '#include "saver/d.h"\n', "d.h": "",
        }
        with Fixture("saver", files) as folder:
            self.assertEqual(cycles(module_graph(folder)), [])
        files["d.cpp"] = '#include "saver/b.h"\n'
        with Fixture("saver", files) as folder:
            self.assertEqual(cycles(module_graph(folder)), [["b", "c", "d"]])

    def test_a_module_including_its_own_header_is_no_cycle(self):
        with Fixture("saver", {"a.h": "", "a.cpp": '#include "saver/a.h"\n'}) as folder:
            self.assertEqual(cycles(module_graph(folder)), [])

    def test_includes_outside_the_portable_interface_are_faults(self):
        cases = [
            ('#include "platform/posix/test_seam.h"\n', 1),
            ('#include "platform/x11/display.h"\n', 1),
            ('#include "platform/forms/sub/deeper.h"\n', 1),
            ("#include <X11/Xlib.h>\n", 1),
            ("#include <unistd.h>\n", 1),
            ("#include <FL/Fl.H>\n", 1),
            ("#ifdef _WIN32\n#endif\n", 1),
            ("  #  if defined(X)\n#endif\n", 1),
            ("#ifndef GUARD\n#define GUARD\n#endif\n", 1),
            ('#include "platform/win32.h"\n#include "platform/forms.h"\n#include "platform/forms/app.h"\n'
             '#include "platform/runtime.h"\n#include "platform/picture.h"\n#include <cstdint>\n'
             '#include <string_view>\n#include "embedded/kPicture.h"\n#include "sprites/cSprite.h"\n', 0),
        ]
        for text, expected in cases:
            with self.subTest(text=text), Fixture("sprites", {"x.cpp": text}) as folder:
                self.assertEqual(len(portability_faults(folder)), expected, portability_faults(folder))


    def test_the_drawing_layer_takes_only_itself_and_the_stand_in(self):
        cases = [
            ("#include <sys/stat.h>\n", 1),
            ("#include <unistd.h>\n", 1),
            ('#include "platform/posix/profile_text.h"\n', 1),
            ('#include "platform/win32.h"\n', 1),
            ("#if defined(__unix__)\n#endif\n", 1),
            ('#include "platform/soft_gdi/gdi_state.h"\n#include "platform/soft_gdi/bmp/bmp_header.h"\n'
             '#include "platform/stand_in/win32_gdi.h"\n#include <filesystem>\n#include <cstdio>\n', 0),
        ]
        for text, expected in cases:
            with self.subTest(text=text), Fixture("bmp", {"x.cpp": text}) as folder:
                faults = portability_faults(folder, DRAWING_INTERFACE)
                self.assertEqual(len(faults), expected, faults)


class TheTree(unittest.TestCase):
    def test_the_saver_has_no_include_cycle(self):
        folder = os.path.join(ROOT, "saver")
        graph = module_graph(folder)
        self.assertIn("mMain", graph, "the saver's sources were not found")
        self.assertEqual(cycles(graph), [], "modules of saver/ that include one another in a loop")

    def test_the_portable_folders_use_only_the_portable_interface(self):
        for name in PORTABLE_FOLDERS:
            folder = os.path.join(ROOT, name)
            with self.subTest(folder=name):
                self.assertTrue(source_files(folder), f"no sources in {folder}")
                self.assertEqual(portability_faults(folder), [])

    def test_the_drawing_layer_includes_no_system_header(self):
        for name in DRAWING_FOLDERS:
            folder = os.path.join(ROOT, name)
            with self.subTest(folder=name):
                self.assertTrue(source_files(folder), f"no sources in {folder}")
                self.assertEqual(portability_faults(folder, DRAWING_INTERFACE), [])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        ROOT = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
