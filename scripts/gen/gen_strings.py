#!/usr/bin/env python3
"""Generates localization/tables/strings_<language>_table.cpp, the string tables of the user
interface, one per language, and localization/math_string_names.h, a named constant for every
string number, so that code names a text by what it says rather than by its number.

  scripts/gen/data/strings_en.tsv   English (US): id and text, in the language's fill order
  scripts/gen/data/strings_ru.tsv   Russian: the same ids in the same order

In a text the four characters \\r\\n stand for a line break (CR LF); every other character
stands for itself. The generator checks that the ids are unique, that the first row is id 1
with the empty text, and that every language holds the ids of the first in the same order.

Names come from the English text: kStr and the words of the text in CamelCase (access keys,
placeholders and punctuation left out, at most MAX_WORDS words). An action's hint
("caption|hint") is named after its caption with Hint appended (a file filter "text|*.ext"
is named after its text without the patterns), and the short caption just
before it (id - 1) after the hint's caption: 1632 "Class..." is kStrOperatorClass and 1633
"Operator Class|Change operator class" is kStrOperatorClassHint. When texts share a name, an
action's caption and hint (both, when either would share) take the name of the action's class
instead (action_catalogue.tsv:
TMathSetLeftAlignAction gives kStrSetLeftAlignAction and kStrSetLeftAlignActionHint); among
the others the lowest id keeps the name and each other has its number appended (kStrHelp,
kStrHelp_1025).

Usage: python3 scripts/gen/gen_strings.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

# (data file suffix, function that returns the table); the first is the reference order.
LANGUAGES = [('en', 'EnglishMathStrings'), ('ru', 'RussianMathStrings')]
LINE_BREAK = '\\r\\n'
MAX_WORDS = 6
NAMES_HEADER = os.path.join('localization', 'math_string_names.h')
ACTIONS = g.data_path('action_catalogue.tsv')
STRINGS = g.data_path(f'strings_{LANGUAGES[0][0]}.tsv')  # the names come from its texts
# Texts without a letter or digit: their names by hand.
SYMBOL_WORDS = {'': 'Empty', '--': 'MinusMinus', '+-': 'PlusMinus', '-+': 'MinusPlus',
                '%': 'Percent'}


def text_of(row):
    text = row['text']
    if '\r' in text or '\n' in text:
        g.fail(f'{row.where}: a line break is written \\r\\n')
    return text.replace(LINE_BREAK, '\r\n')


def literal(text):
    """A u"..." literal with CR and LF written as \\r and \\n."""
    parts = []
    for ch in text:
        parts.append({'\r': '\\r', '\n': '\\n'}.get(ch) or g.u16(ch)[2:-1])
    return 'u"' + ''.join(parts) + '"'


def words_of(text):
    """The words of a text for its name: access keys, placeholders, line breaks and
    punctuation left out; the apostrophes of a word kept inside it (Don't -> Dont)."""
    text = text.replace('&&', ' and ').replace('&', '')
    text = re.sub(r'%[-+ #0]*[0-9]*(?:\.[0-9]+)?[a-zA-Z%]', ' ', text)
    text = re.sub(r"(?<=[A-Za-z])['\u2019](?=[A-Za-z])", '', text)
    return [w for w in re.split(r'[^A-Za-z0-9]+', text) if w]


def camel(words):
    return ''.join(w[:1].upper() + w[1:] for w in words[:MAX_WORDS])


def is_hint(text):
    """Whether a text is an action's "caption|hint" (a file filter "text|*.ext" is not)."""
    return '|' in text and not text.split('|', 1)[1].startswith('*')


def base_name(rows, index):
    """The name of rows[index] before collisions are settled."""
    number, text, where = rows[index]
    if is_hint(text):
        return camel(words_of(text.split('|', 1)[0])) + 'Hint'
    if '|' in text:
        return camel(words_of(re.sub(r'\([^)]*\)', ' ', text.split('|', 1)[0])))
    following = rows[index + 1] if index + 1 < len(rows) else None
    if following and following[0] == number + 1 and is_hint(following[1]):
        caption = camel(words_of(following[1].split('|', 1)[0]))
        if caption:
            return caption
    if text in SYMBOL_WORDS:
        return SYMBOL_WORDS[text]
    name = camel(words_of(text))
    if not name:
        g.fail(f'{where}: no name for the text {text!r}: add it to SYMBOL_WORDS')
    return name


def action_names():
    """The name of each action caption from the action catalogue: the class name without its
    leading T and without Math (TMathMatrixLeftDefAlignAction: MatrixLeftDefAlignAction)."""
    named = {}
    for r in g.read_tsv(ACTIONS):
        named[g.integer(r['id'], r.where)] = re.sub(r'^T', '', r['class']).replace('Math', '')
    return named


def names_of(rows):
    """(id, name) pairs in id order; every name unique."""
    ordered = sorted(range(len(rows)), key=lambda k: rows[k][0])
    base = {rows[k][0]: base_name(rows, k) for k in ordered}
    sharing = {}
    for number, name in base.items():
        sharing.setdefault(name, []).append(number)
    actions = action_names()
    texts = {number: text for number, text, _ in rows}
    shared = {number for numbers in sharing.values() if len(numbers) > 1 for number in numbers}
    for number, name in actions.items():
        hinted = is_hint(texts.get(number + 1, ''))
        if number in shared or (hinted and number + 1 in shared):
            base[number] = name
            if hinted:
                base[number + 1] = name + 'Hint'
    taken, names = set(), []
    for k in ordered:
        number = rows[k][0]
        name = 'kStr' + base[number]
        if name in taken:
            name += f'_{number}'
        if name in taken:
            g.fail(f'{rows[k][2]}: the name {name} twice')
        taken.add(name)
        names.append((number, name))
    return names


def string_names():
    """{id: name} of every string, for the generators of tables that name strings."""
    return dict(names_of(read_table(STRINGS)))


def write_names(path, rows):
    lines = ['// The numbers of the texts of the user interface by name, one for each string of the',
             '// tables: the name comes from the English text. The numbers are what stored settings',
             '// and the tables hold; the names are how code asks for a text.',
             '#pragma once', '', '#include "localization/math_string_id.h"', '',
             'namespace formulant {', '']
    lines += [f'inline constexpr TMathStringId {name} = {number};' for number, name in names_of(rows)]
    lines += ['', '}  // namespace formulant']
    g.write_generated(NAMES_HEADER, 'gen_strings.py', [path, ACTIONS], lines)


def read_table(path):
    rows, seen = [], set()
    for r in g.read_tsv(path):
        number = g.integer(r['id'], r.where)
        if not 0 < number <= 0xFFFFFFFF:
            g.fail(f'{r.where}: id out of range: {number}')
        if number in seen:
            g.fail(f'{r.where}: id {number} twice')
        seen.add(number)
        rows.append((number, text_of(r), r.where))
    if not rows or rows[0][:2] != (1, ''):
        g.fail(f'{path}: the first row is id 1 with the empty text')
    return rows


def main():
    reference = None
    for suffix, function in LANGUAGES:
        path = g.data_path(f'strings_{suffix}.tsv')
        rows = read_table(path)
        ids = [number for number, _, _ in rows]
        if reference is None:
            reference = (path, ids)
        elif ids != reference[1]:
            at = next((k for k, (a, b) in enumerate(zip(ids, reference[1])) if a != b),
                      min(len(ids), len(reference[1])))
            where = rows[at][2] if at < len(rows) else path
            g.fail(f'{where}: the ids differ from those of {reference[0]} '
                   f'(row {at + 1} of {len(reference[1])})')
        lines = ['#include "localization/tables/math_string_tables.h"', '', '#include <iterator>', '',
                 'namespace formulant {', '', 'namespace {', '',
                 'constexpr TMathStringEntry kStrings[] = {']
        lines += g.rows_block((g.record(str(number), literal(text)), '') for number, text, _ in rows)
        lines += ['};', '', 'static_assert(std::size(kStrings) == kMathStringCount);', '',
                  '}  // namespace', '',
                  f'std::span<const TMathStringEntry> {function}() {{ return kStrings; }}', '',
                  '}  // namespace formulant']
        g.write_generated(os.path.join('localization', 'tables', f'strings_{suffix}_table.cpp'),
                          'gen_strings.py', [path], lines)
        if function == LANGUAGES[0][1]:
            write_names(path, rows)


if __name__ == '__main__':
    main()
