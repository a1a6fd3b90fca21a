#!/usr/bin/env python3
"""The translation files are complete and consistent, in every language:
  - lupdate run anew over the sources finds no text the files lack (and none they keep for nothing);
  - every message has a finished, non-empty translation;
  - each translation has the same placeholders (%1, %2, ...) as its source, as often;
  - no two controls of one window share an access key ('&' before a letter), in English or any language.
A window's texts are its class's context, plus StepPage's (the step buttons) for the pages built on it.

usage: check_translations.py SOURCE_DIR LUPDATE
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ("de", "fr", "es")
PLACEHOLDER = re.compile(r"%(\d+)")
# "&x" marks x as the access key; "&&" is a literal ampersand, "& " a plain one.
ACCESS_KEY = re.compile(r"&([^&\s])")


def text_of(element):
    """An element's text with lupdate's <byte value="xd"/> entries as the characters they stand for."""
    if element is None:
        return None
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def messages(path):
    """[(context, source, translation element)]"""
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found.append((name, text_of(message.find("source")), message.find("translation")))
    return found


def step_pages(source_dir):
    """The classes of the wizard built on StepPage, as contexts ("quorrin::ReadScalePage")."""
    pages = set()
    wizard = os.path.join(source_dir, "wizard")
    for name in os.listdir(wizard):
        if name.endswith(".h"):
            with open(os.path.join(wizard, name), encoding="utf-8") as f:
                pages.update("quorrin::" + c for c in re.findall(r"class\s+(\w+)\s*:\s*public\s+StepPage\b", f.read()))
    return pages


def access_key_clashes(texts_by_window, language):
    problems = []
    for window, texts in sorted(texts_by_window.items()):
        keys = collections.defaultdict(list)
        for text in texts:
            for key in ACCESS_KEY.findall(text):
                keys[key.lower()].append(text)
        for key, owners in sorted(keys.items()):
            if len(owners) > 1:
                problems.append("%s, %s: access key '%s' on %s" % (language, window, key, " and ".join(map(repr, owners))))
    return problems


def check(source_dir, lupdate):
    problems = []
    files = {lang: os.path.join(source_dir, "translations", "quorrin_%s.ts" % lang) for lang in LANGUAGES}

    # Nothing left for lupdate to do: run it on copies and compare the messages.
    with tempfile.TemporaryDirectory() as scratch:
        for lang, path in files.items():
            shutil.copy(path, scratch)
        env = dict(os.environ, LUPDATE=lupdate, QUORRIN_TS_DIR=scratch)
        run = subprocess.run([os.path.join(source_dir, "scripts", "update-translations.sh")], env=env,
                             capture_output=True, text=True)
        if run.returncode != 0:
            return ["update-translations.sh failed: " + run.stderr.strip()]
        for lang, path in files.items():
            before = {(c, s) for c, s, _ in messages(path)}
            after = {(c, s) for c, s, _ in messages(os.path.join(scratch, os.path.basename(path)))}
            for c, s in sorted(after - before):
                problems.append("%s: not in the file yet (run scripts/update-translations.sh): %s %r" % (lang, c, s))
            for c, s in sorted(before - after):
                problems.append("%s: no longer in the sources: %s %r" % (lang, c, s))

    steps = step_pages(source_dir)
    english_checked = False
    for lang, path in files.items():
        windows = collections.defaultdict(list)
        english = collections.defaultdict(list)
        for context, source, translation in messages(path):
            kind = translation.get("type") if translation is not None else "missing"
            text = text_of(translation) if translation is not None else ""
            if kind in ("unfinished", "missing", "obsolete", "vanished") or not text:
                problems.append("%s: %s: no finished translation of %r" % (lang, context, source))
                continue
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                problems.append("%s: %s: placeholders differ: %r -> %r" % (lang, context, source, text))
            for window in [context] + ([c for c in steps] if context == "quorrin::StepPage" else []):
                if window.startswith("quorrin::"):
                    windows[window].append(text)
                    english[window].append(source)
        # StepPage's buttons are on every step page, not a window of their own.
        windows.pop("quorrin::StepPage", None)
        english.pop("quorrin::StepPage", None)
        problems += access_key_clashes(windows, lang)
        if not english_checked:
            problems += access_key_clashes(english, "en")
            english_checked = True
    return problems


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = check(sys.argv[1], sys.argv[2])
    for p in problems:
        print(p)
    if problems:
        sys.exit("%d problem(s) in the translations" % len(problems))
    print("translations complete: %s" % ", ".join(
        "%s %d texts" % (lang, len(messages(os.path.join(sys.argv[1], "translations", "quorrin_%s.ts" % lang))))
        for lang in LANGUAGES))


if __name__ == "__main__":
    main()
