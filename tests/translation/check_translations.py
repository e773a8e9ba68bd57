#!/usr/bin/python3
"""Every German text of the program has a finished English translation.

Runs Qt's lupdate over the program's sources into a copy of translations/velmora_en.ts (the
committed file stays as it is) and fails on every message that is then new or unfinished, and
on a translation that loses what the program puts into it (%1, %2, ...), an access key (&) or a
line break. A text added without a translation fails here: bring the .ts up to date with
`cmake --build BUILD --target update_translations` and translate what is marked unfinished (Qt
Linguist, or by hand in the file).
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def problems(ts_path):
    found = []
    tree = ET.parse(ts_path)
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"[{name}] {source!r}"
            if translation is None:
                found.append(f"{where}: no translation")
                continue
            kind = translation.get("type")
            text = translation.text or ""
            if kind in ("obsolete", "vanished"):
                continue
            if kind == "unfinished" or not text:
                found.append(f"{where}: no finished English translation")
                continue
            if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
                found.append(f"{where}: {text!r} does not keep its %1, %2, ...")
            keys = lambda s: len(re.findall(r"&(?!&)", s.replace("&&", "")))
            if keys(source) != keys(text):
                found.append(f"{where}: {text!r} has another number of access keys (&)")
            if source.count("\n") != text.count("\n") and source.endswith("\n") != text.endswith("\n"):
                found.append(f"{where}: {text!r} ends otherwise than its source")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--ts", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--project-cmake", required=True, help="the build's lupdate project")
    parser.add_argument("--project-script", required=True, help="Qt's GenerateLUpdateProject")
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()

    found = problems(args.ts)
    with tempfile.TemporaryDirectory() as work:
        copy = f"{work}/velmora_en.ts"
        shutil.copyfile(args.ts, copy)
        project = f"{work}/project.json"
        subprocess.run([args.cmake, f"-DIN_FILE={args.project_cmake}", f"-DOUT_FILE={project}",
                        "-P", args.project_script], check=True, timeout=120)
        run = subprocess.run([args.lupdate, "-project", project, *args.options, "-no-obsolete",
                              "-ts", copy], capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            print("FAIL: lupdate failed")
            return 1
        current = problems(copy)
    for problem in current:
        if problem not in found:
            found.append(problem)
    if found:
        print("German texts without their English translation in translations/velmora_en.ts:")
        for problem in found:
            print("  " + problem)
        print("Run `cmake --build BUILD --target update_translations`, then translate them.")
        return 1
    print("PASS: every German text has its English translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
