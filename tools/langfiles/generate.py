#!/usr/bin/env python3
"""Writes the shipped UI language files from their UTF-8 sources.

Each <Name>.txt here is the text of app/resources/Language/<Name>.ini, kept in
UTF-8 with LF so that it can be edited and reviewed as plain text. The program
reads the .ini files as UTF-16LE with a byte-order mark and CR LF line ends;
this script converts them and refuses sources whose layout would break a
lookup (the program finds keys by their first occurrence, so section order and
key order matter). Run it after editing a source and commit both:

    python3 tools/langfiles/generate.py

Values are verbatim to the end of the line: keep trailing blanks (English
"Replace Way1=Auto ") and the two characters backslash and n of MessageBox_24.
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent.parent / "app" / "resources" / "Language"

SECTIONS = [
    "[General Settings]",
    "[Menu]",
    "[Main Dialog]",
    "[Progress Dialog]",
    "[Find & Replace Dialog]",
    "[Config Dialog]",
    "[MessageBox]",
    "[Tooltips]",
]


def parse(path):
    """Returns [(section, [(key, value)])] or raises ValueError."""
    text = path.read_text(encoding="utf-8")
    if "\r" in text:
        raise ValueError("source must use LF line ends")
    if not text.endswith("\n"):
        raise ValueError("source must end with a line break")
    lines = text[:-1].split("\n")
    sections = []
    for number, line in enumerate(lines, 1):
        if line.startswith("["):
            if sections and lines[number - 2] != "":
                raise ValueError(f"line {number}: no blank line before section")
            sections.append((line, []))
        elif line == "":
            if number == len(lines) or not lines[number].startswith("["):
                raise ValueError(f"line {number}: blank line inside a section")
        elif "=" in line and sections:
            key, value = line.split("=", 1)
            sections[-1][1].append((key, value))
        else:
            raise ValueError(f"line {number}: neither section, key=text nor blank")
    if [name for name, _ in sections] != SECTIONS:
        raise ValueError("sections missing or out of order")
    return sections


def file_name_of(display_name):
    """The file name rule of the loader: the part after the first " -- "."""
    at = display_name.find(" -- ")
    return (display_name[at + 4:] if at > 0 else display_name) + ".ini"


def check_against_english(sections, english):
    for (section, pairs), (_, english_pairs) in zip(sections, english):
        keys = [k for k, _ in pairs]
        if keys != [k for k, _ in english_pairs]:
            raise ValueError(f"{section}: keys differ from English")
        for (key, value), (_, english_value) in zip(pairs, english_pairs):
            if english_value and not value:
                raise ValueError(f"{key}: empty")
            if english_value.count("%s") != value.count("%s"):
                raise ValueError(f"{key}: %s placeholders differ from English")
            # The main window's section ends at the next "[".
            if section == "[Main Dialog]" and "[" in value:
                raise ValueError(f"{key}: '[' would end the section early")
            # Labels whose text is followed by a number are split at ':'.
            if english_value.endswith(":") and not value.endswith(":"):
                raise ValueError(f"{key}: must end with an ASCII ':'")


def generate(source, english):
    sections = parse(source)
    if english is not None:
        check_against_english(sections, english)
    display_name = dict(sections[0][1]).get("Language", "")
    if file_name_of(display_name) != source.stem + ".ini":
        raise ValueError(f"Language={display_name!r} does not name this file")
    lines = []
    for section, pairs in sections:
        if lines:
            lines.append("")
        lines.append(section)
        lines.extend(f"{key}={value}" for key, value in pairs)
    data = "\ufeff" + "".join(line + "\r\n" for line in lines)
    (OUT / (source.stem + ".ini")).write_bytes(data.encode("utf-16-le"))
    return sections


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    english_source = HERE / "English.txt"
    others = [s for s in sorted(HERE.glob("*.txt")) if s != english_source]
    source = english_source
    try:
        english = generate(source, None)
        for source in others:
            generate(source, english)
    except ValueError as error:
        sys.exit(f"{source.name}: {error}")
    print(f"language files written to {OUT}")


if __name__ == "__main__":
    main()
