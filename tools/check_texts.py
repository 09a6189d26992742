#!/usr/bin/env python3
"""Checks the text table in content/texts/ for faults a reader would trip on.

The table is the concatenation, in file-name order, of the JSON files of the
folder. Each file is an array of row objects with exactly the columns Name, Fr,
En, Ru, Sp, Jp, Ch, every value a string. This tool reports:
  - a file that is not valid JSON, or a row that is not an object of those
    exact columns (a column written twice in one row counts as a fault);
  - a value that is not a string, or an empty cell (blank-only counts as empty);
  - a key used twice, within a file or across files;
  - placeholders ("{0}", "{1}", "{TITLE}", "@") and rich-text tags ("<b>",
    "<link=...>", "<size=...>" ...) that differ between the languages of a row,
    taking the English text as the reference;
  - a rich-text tag opened and not closed (or closed and not opened);
  - a digit written in a description text outside a placeholder or a tag
    (descriptions must not carry numbers: the content tables own them).

Usage: tools/check_texts.py [FOLDER]   (default: content/texts next to tools/)
Exit status 0 when the table is clean, 1 otherwise; one line per fault.
"""

import json
import os
import re
import sys
from collections import Counter

COLUMNS = ["Name", "Fr", "En", "Ru", "Sp", "Jp", "Ch"]
LANGS = COLUMNS[1:]

# Placeholders the code fills in, and the rich-text tags of the UI renderer.
TOKEN_RE = re.compile(r"\{[0-9]+\}|\{TITLE\}|@|</?[a-z]+(?:=[^>]*)?>")
TAG_RE = re.compile(r"<(/?)([a-z]+)(?:=[^>]*)?>")
# Tags written without a closing partner in the renderer's markup.
SELF_CLOSING = {"sprite", "br"}
# Key prefixes whose texts are descriptions (no numbers allowed in them).
DESCRIPTION_PREFIXES = (
    "DESC_", "SEARCH_DESC_", "PLANET_TYPE_DESC_", "ENCYCLOPEDIA_RESOURCE_",
    "ENCYCLOPEDIA_FACTION_", "ENCYCLOPEDIA_NOTIONS_DESC_",
    "ENCYCLOPEDIA_STATUS_DESC_", "ACHIEVEMENT_DESC_", "SCENARIO_DESC_",
)
DESCRIPTION_SUFFIXES = ("_DESC", "_STORY")


def is_description(key):
    return key.startswith(DESCRIPTION_PREFIXES) or key.endswith(DESCRIPTION_SUFFIXES)


def tokens(text):
    return Counter(TOKEN_RE.findall(text))


def unbalanced_tags(text):
    """Names of tags that are opened and not closed, or closed and not opened."""
    stack, faults = [], []
    for closing, name in TAG_RE.findall(text):
        if name in SELF_CLOSING:
            continue
        if not closing:
            stack.append(name)
        elif stack and stack[-1] == name:
            stack.pop()
        else:
            faults.append("</%s>" % name)
    faults.extend("<%s>" % name for name in stack)
    return faults


def reject_duplicate_columns(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise ValueError("column %r written twice in one row" % key)
        seen[key] = value
    return seen


def check_folder(folder):
    faults = []
    seen_keys = {}
    files = sorted(f for f in os.listdir(folder) if f.endswith(".json"))
    if not files:
        faults.append("%s: no .json file" % folder)
    for fname in files:
        path = os.path.join(folder, fname)
        try:
            with open(path, encoding="utf-8") as fh:
                rows = json.load(fh, object_pairs_hook=reject_duplicate_columns)
        except (ValueError, OSError) as err:
            faults.append("%s: cannot be read: %s" % (fname, err))
            continue
        if not isinstance(rows, list):
            faults.append("%s: the file is not a JSON array" % fname)
            continue
        for index, row in enumerate(rows):
            where = "%s row %d" % (fname, index)
            if not isinstance(row, dict):
                faults.append("%s: not an object" % where)
                continue
            if list(row.keys()) != COLUMNS and sorted(row.keys()) != sorted(COLUMNS):
                faults.append("%s: columns %s, expected %s" % (where, sorted(row.keys()), COLUMNS))
                continue
            bad_type = [c for c in COLUMNS if not isinstance(row[c], str)]
            if bad_type:
                faults.append("%s: non-string value in %s" % (where, ", ".join(bad_type)))
                continue
            key = row["Name"]
            where = "%s row %d (%s)" % (fname, index, key)
            if not key.strip() or key != key.strip():
                faults.append("%s: empty key or key with blanks around it" % where)
            if key in seen_keys:
                faults.append("%s: key already in %s" % (where, seen_keys[key]))
            else:
                seen_keys[key] = "%s row %d" % (fname, index)
            empty = [c for c in LANGS if not row[c].strip()]
            if empty:
                faults.append("%s: empty cell in %s" % (where, ", ".join(empty)))
            reference = tokens(row["En"])
            for lang in LANGS:
                if lang != "En" and tokens(row[lang]) != reference:
                    faults.append("%s: %s placeholders/tags %s differ from En %s" % (
                        where, lang, sorted(tokens(row[lang]).elements()),
                        sorted(reference.elements())))
                broken = unbalanced_tags(row[lang])
                if broken:
                    faults.append("%s: %s unbalanced tags %s" % (where, lang, broken))
                if is_description(key):
                    bare = TOKEN_RE.sub("", row[lang])
                    if re.search(r"[0-9０-９]", bare):
                        faults.append("%s: %s description contains a number" % (where, lang))
    return faults, len(seen_keys), len(files)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, "..", "content", "texts")
    faults, nkeys, nfiles = check_folder(folder)
    for fault in faults:
        print(fault)
    print("%d keys in %d files, %d faults" % (nkeys, nfiles, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
