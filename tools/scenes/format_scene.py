#!/usr/bin/env python3
"""Rewrites scene and template files in the house style: two-space indents, short arrays and
component objects on one line. Usage: format_scene.py FILE..."""
import json
import re
import sys


def compact(text):
    # Arrays of numbers, strings and colours on one line.
    text = re.sub(r'\[\s+([-\d.,\s"#A-Za-z/_]+?)\s+\]', lambda m: '[' + re.sub(r'\s+', ' ', m.group(1)) + ']', text)
    # Components, bindings and rectangles (objects without nested objects) on one line.
    return re.sub(r'\{\s+("(?:type|target|anchorMin)"[^{}]*?)\s+\}', lambda m: '{' + re.sub(r'\s*\n\s*', ' ', m.group(1)) + '}', text)


for path in sys.argv[1:]:
    with open(path, encoding='utf-8') as f:
        doc = json.load(f)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(compact(json.dumps(doc, indent=2, ensure_ascii=False)) + '\n')
