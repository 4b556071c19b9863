#!/usr/bin/python3
"""Checks check_layers.py on small static libraries built here with the C++
compiler and ar, so that a broken check cannot pass the real tree unseen."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "check_layers.py")
CXX = os.environ.get("CXX") or shutil.which("g++") or "c++"


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="layers-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def library(self, name, members):
        """Builds lib<name>.a from {member stem: C++ source}."""
        objects = []
        for stem, source in members.items():
            src = os.path.join(self.dir, f"{name}_{stem}.cpp")
            obj = os.path.join(self.dir, f"{stem}.cpp.o")
            with open(src, "w") as f:
                f.write(source)
            subprocess.run([CXX, "-c", "-O1", src, "-o", obj], check=True)
            objects.append(obj)
        path = os.path.join(self.dir, f"lib{name}.a")
        subprocess.run(["ar", "rcs", path] + objects, check=True)
        for obj in objects:
            os.remove(obj)
        return path

    def check(self, *args):
        result = subprocess.run([sys.executable, TOOL] + list(args),
                                capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr

    def test_reference_up_fails_and_names_symbol_owner_and_user(self):
        os_lib = self.library("zlx_os", {
            "Dirs": "int UserDir(int);\nint Dirs(int x) { return UserDir(x) + 1; }\n"})
        base = self.library("zlx_base", {"Paths": "int UserDir(int x) { return x * 2; }\n"})
        rc, out = self.check("--partial", os_lib, base)
        self.assertEqual(rc, 1, out)
        self.assertIn("UserDir(int)  -> zlx_base (base)  used in Dirs.cpp.o", out)
        self.assertIn("1 upward references in total", out)

    def test_references_down_within_a_library_and_to_runtime_pass(self):
        os_lib = self.library("zlx_os", {"Files": "int OsSize(int x) { return x; }\n"})
        base = self.library("zlx_base", {
            "A": "int OsSize(int);\nint Own(int);\n#include <cstring>\n"
                 "int A(const char* s) { return OsSize(Own((int)std::strlen(s))); }\n",
            "B": "int Own(int x) { return x + 3; }\n"})
        shell = self.library("zlx_shell", {"Main": "int A(const char*);\nint Main() { return A(\"x\"); }\n"})
        rc, out = self.check("--partial", os_lib, base, shell)
        self.assertEqual(rc, 0, out)
        self.assertIn("zlx_base (base): no upward references", out)

    def test_inline_function_defined_below_and_above_passes(self):
        header = "inline int Twice(int x) { static int n; ++n; return 2 * x + n; }\n"
        base = self.library("zlx_base", {"U": header + "int UseBase(int x) { return Twice(x); }\n"})
        shell = self.library("zlx_shell", {"V": header + "int UseShell(int x) { return Twice(x); }\n"})
        rc, out = self.check("--partial", base, shell)
        self.assertEqual(rc, 0, out)

    def test_class_data_of_a_program_library_is_found(self):
        base = self.library("zlx_base", {
            "Trace": "struct CApplState { int trace; };\nextern CApplState gApplState;\n"
                     "int TraceLevel() { return gApplState.trace; }\n"})
        shell = self.library("zlx_shell", {
            "ApplGlobals": "struct CApplState { int trace; };\nCApplState gApplState;\n"})
        rc, out = self.check("--partial", base, shell)
        self.assertEqual(rc, 1, out)
        self.assertIn("gApplState  -> zlx_shell (program)  used in Trace.cpp.o", out)

    def test_solver_may_use_only_os_and_base(self):
        kit = self.library("zlx_kit", {"Text": "int KitText(int x) { return x; }\n"})
        base = self.library("zlx_base", {"Assert": "int Assert(int x) { return x; }\n"})
        ccalc = self.library("zlx_ccalc", {
            "Units": "int Assert(int);\nint KitText(int);\n"
                     "int Unit(int x) { return Assert(x) + KitText(x); }\n"})
        rc, out = self.check("--partial", kit, base, ccalc)
        self.assertEqual(rc, 1, out)
        self.assertIn("KitText(int)  -> zlx_kit (kit and res)", out)
        self.assertNotIn("Assert(int)  ->", out)

    def test_engine_reaching_into_the_program_fails(self):
        dbf = self.library("zlx_dbf", {
            "DbfEngine": "bool IsNetworkOpen();\nint Dbf() { return IsNetworkOpen() ? 1 : 0; }\n"})
        netmodel = self.library("zlx_netmodel", {"Net": "bool IsNetworkOpen() { return true; }\n"})
        rc, out = self.check("--partial", dbf, netmodel)
        self.assertEqual(rc, 1, out)
        self.assertIn("IsNetworkOpen()  -> zlx_netmodel (program)  used in DbfEngine.cpp.o", out)

    def test_missing_lower_library_or_unreadable_file_is_a_usage_error(self):
        base = self.library("zlx_base", {"A": "int A() { return 1; }\n"})
        rc, out = self.check(base)
        self.assertEqual(rc, 2, out)
        self.assertIn("zlx_os", out)
        bogus = os.path.join(self.dir, "libzlx_os.a")
        with open(bogus, "w") as f:
            f.write("not an archive\n")
        rc, out = self.check("--partial", bogus, base)
        self.assertEqual(rc, 2, out)


if __name__ == "__main__":
    unittest.main()
