#!/usr/bin/env python3
"""Each manual page describes exactly the options its program's --help lists, and every environment
variable --help names; the pages format without groff warnings.

usage: check_man_pages.py MAN_DIR PAGE=PROGRAM...   e.g. quorrin-cli.1=/path/to/quorrin-cli
"""
import os
import re
import shutil
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")
VARIABLE = re.compile(r"\b(?:QUORRIN_[A-Z_]+|PG[A-Z]+)\b")


def help_text(program):
    run = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if run.returncode != 0:
        sys.exit("%s --help ended with status %d: %s" % (program, run.returncode, run.stderr))
    return run.stdout


def man_sections(source):
    """{section name: text} with the roff escapes for '-' undone."""
    sections, name = {}, None
    for line in source.replace("\\-", "-").splitlines():
        if line.startswith(".SH "):
            name = line[4:].strip().strip('"')
            sections[name] = ""
        elif name:
            sections[name] += line + "\n"
    return sections


def documented_options(options_text):
    """The options that head an entry (.TP and the line after it)."""
    lines = options_text.splitlines()
    found = set()
    for i, line in enumerate(lines):
        if line.startswith(".TP") and i + 1 < len(lines):
            found.update(OPTION.findall(lines[i + 1]))
    return found


def check(man_dir, page, program):
    problems = []
    with open(os.path.join(man_dir, page)) as f:
        source = f.read()
    sections = man_sections(source)
    for required in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "EXIT STATUS"):
        if required not in sections:
            problems.append("no %s section" % required)
    text = help_text(program)
    in_help = set(OPTION.findall(text))
    in_man = documented_options(sections.get("OPTIONS", ""))
    for option in sorted(in_help - in_man):
        problems.append("%s is in --help but has no entry under OPTIONS" % option)
    # --help and --version may be left out of a program's own summary.
    for option in sorted(in_man - in_help - {"--help", "--version"}):
        problems.append("%s has an entry under OPTIONS but is not in --help" % option)
    for variable in sorted(set(VARIABLE.findall(text)) - set(VARIABLE.findall(sections.get("ENVIRONMENT", "")))):
        problems.append("%s is named by --help but not under ENVIRONMENT" % variable)
    if shutil.which("groff"):
        run = subprocess.run(["groff", "-man", "-ww", "-z", "-Tutf8"], input=source, capture_output=True, text=True)
        if run.returncode != 0 or run.stderr:
            problems.append("groff: " + run.stderr.strip())
    return ["%s: %s" % (page, p) for p in problems]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    problems = []
    for pair in sys.argv[2:]:
        page, program = pair.split("=", 1)
        problems += check(sys.argv[1], page, program)
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print("every manual page matches its program's --help")


main()
