#!/usr/bin/env python3
"""The set-up as a new user meets it: the scripts of scripts/, run in a copy of
the folder with the package tools, cmake, ctest and the host program replaced
by stubs that write down how they were called; the build's main-job target;
the names of the parameterised tests.

Usage: scripts_test.py SOURCE_DIR BUILD_DIR [unittest arguments]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SOURCE_DIR = Path()
BUILD_DIR = Path()

# Each stub appends "name arg arg ..." to $STUB_LOG.  dpkg-query reports as
# installed the packages named in $STUB_INSTALLED (one a line).
STUBS = {
    "dpkg-query": """
        echo "dpkg-query $*" >>"$STUB_LOG"
        package="${@: -1}"
        grep -qx -- "$package" "$STUB_INSTALLED" && printf 'install ok installed'
        exit 0
    """,
    "apt-get": 'echo "apt-get $*" >>"$STUB_LOG"',
    "sudo": '"$@"',
    "id": "echo 0",
    "cmake": 'echo "cmake $*" >>"$STUB_LOG"',
    "ctest": 'echo "ctest $*" >>"$STUB_LOG"',
    "nproc": "echo 2",
}


def packages_of(install_deps: Path) -> list[str]:
    """The packages the install script asks for, read from its own list."""
    text = install_deps.read_text()
    body = re.search(r"packages=\((.*?)\n\)", text, re.S).group(1)
    words = []
    for line in body.splitlines():
        words += line.split("#", 1)[0].split()
    return words


class ScriptSandbox:
    """A copy of scripts/ in a fresh folder, with the stubs first on PATH."""

    def __init__(self, installed_all_but: tuple[str, ...] = ()):
        self.tmp = tempfile.TemporaryDirectory(prefix="morvex-scripts-")
        self.root = Path(self.tmp.name) / "tree"
        shutil.copytree(SOURCE_DIR / "scripts", self.root / "scripts")
        self.stubs = Path(self.tmp.name) / "stubs"
        self.stubs.mkdir()
        for name, body in STUBS.items():
            self._stub(self.stubs / name, body)
        self._stub(self.root / "build" / "bin" / "mnmdorva", 'echo "mnmdorva $*" >>"$STUB_LOG"')
        self.log = Path(self.tmp.name) / "calls.log"
        self.log.touch()
        self.installed = Path(self.tmp.name) / "installed"
        wanted = packages_of(self.root / "scripts" / "install-deps.sh")
        self.installed.write_text("".join(p + "\n" for p in wanted if p not in installed_all_but))

    @staticmethod
    def _stub(path: Path, body: str):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("#!/usr/bin/env bash\n" + textwrap.dedent(body).strip() + "\n")
        path.chmod(0o755)

    def run(self, script: str, *args: str, env: dict[str, str] | None = None) -> list[str]:
        environment = {k: v for k, v in os.environ.items() if not k.startswith("MORVEX_")}
        environment.update(PATH=f"{self.stubs}:{os.environ['PATH']}", STUB_LOG=str(self.log),
                           STUB_INSTALLED=str(self.installed))
        environment.update(env or {})
        done = subprocess.run(["bash", str(self.root / "scripts" / script), *args], env=environment,
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError(f"{script} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
        return self.log.read_text().splitlines()

    def close(self):
        self.tmp.cleanup()


def commands(calls: list[str], *names: str) -> list[str]:
    """The calls of the named programs only, in order."""
    kept = []
    for call in calls:
        name = call.split(" ", 1)[0]
        if name in names:
            kept.append(call)
    return kept


class InstallDepsTest(unittest.TestCase):
    def test_installs_only_what_is_missing(self):
        cases = [
            # (missing packages, apt-get calls expected)
            ((), []),
            (("sqlite3",), ["apt-get update -qq", "apt-get install -y -qq --no-install-recommends sqlite3"]),
            (("libgtest-dev", "clang-14"),
             ["apt-get update -qq", "apt-get install -y -qq --no-install-recommends libgtest-dev clang-14"]),
        ]
        for missing, expected in cases:
            with self.subTest(missing=missing):
                box = ScriptSandbox(installed_all_but=missing)
                try:
                    calls = box.run("install-deps.sh")
                    self.assertEqual(commands(calls, "apt-get"), expected)
                    # Every package is looked at, each once.
                    self.assertEqual(len(commands(calls, "dpkg-query")),
                                     len(packages_of(box.root / "scripts" / "install-deps.sh")))
                finally:
                    box.close()

    def test_a_caller_that_has_installed_skips_the_check(self):
        box = ScriptSandbox(installed_all_but=("sqlite3",))
        try:
            self.assertEqual(box.run("install-deps.sh", env={"MORVEX_DEPS_READY": "1"}), [])
        finally:
            box.close()


class EntryScriptsTest(unittest.TestCase):
    """demo.sh and test.sh install before they configure, and build what they
    run: the main job's target for the demo, everything for the tests."""

    def test_each_script_installs_then_builds_its_targets(self):
        cases = [
            # (script, the build command, what runs after it)
            ("demo.sh", "cmake --build build -j2 --target mnmdorva_runtime", "mnmdorva demo --folder "),
            ("test.sh", "cmake --build build -j2", "ctest --test-dir build "),
        ]
        for script, build, then in cases:
            with self.subTest(script=script):
                box = ScriptSandbox(installed_all_but=("libfmt-dev",))
                try:
                    calls = commands(box.run(script, *(["out"] if script == "demo.sh" else [])),
                                     "apt-get", "cmake", "ctest", "mnmdorva")
                    self.assertEqual(calls[0], "apt-get update -qq", calls)
                    self.assertEqual(calls[1], "apt-get install -y -qq --no-install-recommends libfmt-dev", calls)
                    self.assertTrue(calls[2].startswith("cmake -S . -B build -G Ninja"), calls)
                    self.assertEqual(calls[3], build, calls)
                    self.assertTrue(calls[4].startswith(then), calls)
                    self.assertEqual(len(calls), 5, calls)
                finally:
                    box.close()

    def test_warnings_are_errors_only_when_asked(self):
        for env, expected in [({}, "OFF"), ({"MORVEX_WERROR": "ON"}, "ON")]:
            with self.subTest(env=env):
                box = ScriptSandbox()
                try:
                    configure = commands(box.run("test.sh", env=env), "cmake")[0]
                    self.assertIn(f"-DCMAKE_COMPILE_WARNING_AS_ERROR={expected}", configure)
                finally:
                    box.close()


class MainJobTargetTest(unittest.TestCase):
    """The main job's target builds the host, the module, the helper libraries
    and the server, and nothing of the tests, the layer checks or the
    benchmark."""

    def test_it_links_the_runtime_only(self):
        if not (BUILD_DIR / "build.ninja").exists():
            self.skipTest("the build folder is not a Ninja build")

        def linked(target: str) -> set[str]:
            """What building the target from clean links (every output but the objects)."""
            done = subprocess.run(["ninja", "-C", str(BUILD_DIR), "-t", "commands", target],
                                  capture_output=True, text=True, check=True)
            return {o for o in re.findall(r" -o (\S+)", done.stdout) if not o.endswith(".o")}

        runtime = {"bin/mnmdorva", "bin/libMNmDORVA.so", "bin/libMSdParams.so", "bin/libMSdError.so",
                   "bin/libMNmDorvaServer.so", "bin/libmorvex_platform.so", "bin/libmorvex_appserver.so"}
        self.assertEqual(linked("mnmdorva_runtime"), runtime)
        # The default target builds the rest as well.
        everything = linked("all")
        self.assertLess(runtime, everything)
        self.assertTrue({"bin/test_platform_rtl", "bin/bench_request"} <= everything, sorted(everything))


class ParameterisedTestNamesTest(unittest.TestCase):
    """Every case of a parameterised test is named, and its parameter prints
    as something a reader can tell (not as the bytes of an object)."""

    def test_every_case_has_a_name_and_a_readable_parameter(self):
        programs = sorted((BUILD_DIR / "bin").glob("test_*"))
        self.assertTrue(programs, "no test programs in " + str(BUILD_DIR / "bin"))
        unreadable = []
        for program in programs:
            listing = subprocess.run([str(program), "--gtest_list_tests"], capture_output=True, text=True,
                                     check=True, env={**os.environ, "MORVEX_BIN_DIR": str(BUILD_DIR / "bin")})
            for line in listing.stdout.splitlines():
                if "# GetParam() = " not in line:
                    continue
                name, parameter = line.strip().split("  # GetParam() = ", 1)
                if re.fullmatch(r".*/\d+", name) or re.search(r"\d+-byte object <", parameter):
                    unreadable.append(f"{program.name}: {line.strip()[:120]}")
        self.assertEqual(unreadable, [])


class StoreExampleTest(unittest.TestCase):
    """The README's example of a store filled with one's own data, run as
    written there: its files, its commands, and the spreadsheet they make."""

    def test_the_example_runs_as_written(self):
        readme = (SOURCE_DIR / "README.md").read_text()
        section = readme[readme.index("## Filling a store with your own data"):]
        section = section[:section.index("\n## ", 1)]
        files = dict(zip(["catalog.sql", "accumulations.csv", "load.sql"],
                         re.findall(r"```\w*\n(.*?)```", section, re.S)))
        commands = section[section.index("Then:\n"):].split("\n\n")[1]
        with tempfile.TemporaryDirectory(prefix="morvex-example-") as folder:
            for name, text in files.items():
                Path(folder, name).write_text(text)
            script = "set -euo pipefail\n" + "\n".join(line[4:] for line in commands.splitlines())
            script = script.replace("build/bin/", f"{BUILD_DIR}/bin/")
            environment = {k: v for k, v in os.environ.items() if not k.startswith("MORVEX_")}
            for name, sub in [("REGISTRY", "servers.json"), ("HKCU", "hkcu.json"), ("RUNTIME_DIR", "run"),
                              ("DOCUMENTS", "documents")]:
                environment["MORVEX_" + name] = str(Path(folder, sub))
            done = subprocess.run(["bash", "-c", script], cwd=folder, env=environment, capture_output=True,
                                  text=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            self.assertIn("preview: 2 page(s)", done.stdout)
            self.assertTrue(Path(folder, "frxRptNmDORVA.pdf").exists())
            xls = Path(folder, "documents/Tolvane/Morvex/MNmDorva/RptNmDORVA.xls")
            rows = subprocess.run(["/usr/bin/python3", "-c", XLS_ROWS, str(xls)], capture_output=True, text=True,
                                  check=True).stdout.splitlines()
            # Every CSV row is in a type total: the earnings, then the deductions.
            self.assertEqual([r for r in rows if r.startswith("Total  por Tipo")],
                             ["Total  por Tipo :|4300000.0|60.0|95000.0|6.0|4395000.0|66.0",
                              "Total  por Tipo :|-172000.0|0.0|-172000.0|0.0"])


# Prints the filled cells of each row of an .xls file's first sheet, joined by "|".
XLS_ROWS = """
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(sheet.nrows):
    cells = [str(v) for v in sheet.row_values(r) if v != '']
    if cells:
        print('|'.join(cells))
"""


if __name__ == "__main__":
    SOURCE_DIR = Path(sys.argv[1]).resolve()
    BUILD_DIR = Path(sys.argv[2]).resolve()
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
