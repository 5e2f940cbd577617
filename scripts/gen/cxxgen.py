"""Shared helpers of the table generators: reading the data files and writing C++.

Data files are UTF-8 text, one table row per line, cells separated by tabs. Lines that start
with '#' are comments; the first other line names the columns. An empty line ends a group of
rows (the generators that keep groups say so; the others skip it).
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
DATA = os.path.join('scripts', 'gen', 'data')


def data_path(name):
    """Repository-relative path of a file in scripts/gen/data."""
    return os.path.join(DATA, name)


class Row(dict):
    """A data row: cells by column name, and the line it came from for error messages."""
    where = ''


def read_tsv(path, groups=False):
    """Rows of a data file as Row dicts. With groups=True an empty line yields None."""
    rows, header = [], None
    with open(os.path.join(ROOT, path), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.startswith('#'):
                continue
            if not line.strip():
                if groups and header and rows and rows[-1] is not None:
                    rows.append(None)
                continue
            cells = line.split('\t')
            if header is None:
                header = cells
                continue
            if len(cells) > len(header):
                fail(f'{path}:{number}: {len(cells)} cells, the header names {len(header)}')
            row = Row(zip(header, cells + [''] * (len(header) - len(cells))))
            row.where = f'{path}:{number}'
            rows.append(row)
    while rows and rows[-1] is None:
        rows.pop()
    return rows


def fail(message):
    sys.exit(f'error: {message}')


# ---- values of the data files ----

def code_point(text, where=''):
    """A code point written in hexadecimal without prefix ("03B1")."""
    try:
        value = int(text, 16)
    except ValueError:
        fail(f'{where}: not a hexadecimal code point: {text!r}')
    if not 0 <= value <= 0x10FFFF:
        fail(f'{where}: code point out of range: {text}')
    return value


def boolean(text, where=''):
    if text not in ('true', 'false'):
        fail(f'{where}: expected true or false, got {text!r}')
    return text == 'true'


def integer(text, where=''):
    try:
        return int(text)
    except ValueError:
        fail(f'{where}: not an integer: {text!r}')


def identifier(text, where=''):
    if not text.replace('_', 'a').isalnum() or text[0].isdigit():
        fail(f'{where}: not a C++ identifier: {text!r}')
    return text


# ---- C++ literals ----

def hex_cp(value):
    """0x0041 style: upper-case, at least four digits."""
    return f'0x{value:04X}'


def u16(text):
    """A u"..." literal; backslashes and quotes escaped, non-ASCII as universal names."""
    out = []
    for ch in text:
        c = ord(ch)
        if ch in '\\"':
            out.append('\\' + ch)
        elif 0x20 <= c < 0x7F:
            out.append(ch)
        elif c <= 0xFFFF:
            out.append(f'\\u{c:04X}')
        else:
            out.append(f'\\U{c:08X}')
    return 'u"' + ''.join(out) + '"'


def u16_raw(text):
    """A raw uR"~(...)~" literal, for text full of backslashes (TeX source)."""
    if ')~"' in text or any(ord(ch) < 0x20 or ord(ch) > 0x7E for ch in text):
        return u16(text)
    return 'uR"~(' + text + ')~"'


def u16_or_empty(text):
    """A u"..." literal, or {} for the empty (null) view."""
    return u16(text) if text else '{}'


def boolean_literal(value):
    return 'true' if value else 'false'


# ---- layout ----

def record(*fields):
    return '{' + ', '.join(fields) + '}'


def rows_block(entries, indent=4):
    """Lines of an initializer, one entry per line: (code, comment or '') pairs, or None for
    an empty line. Trailing comments are aligned within each run of commented lines."""
    lines, run = [], []

    def flush():
        if not run:
            return
        width = max(len(code) for code, _ in run)
        for code, comment in run:
            pad = ' ' * indent + code
            lines.append(pad + ' ' * (width - len(code) + 2) + '// ' + comment if comment else pad)
        run.clear()

    for entry in entries:
        if entry is None:
            flush()
            lines.append('')
        else:
            run.append((entry[0] + ',', entry[1]))
    flush()
    return lines


def wrapped(values, per_line, indent=4):
    """Lines of a flat initializer, per_line values to a line."""
    return [' ' * indent + ', '.join(values[i:i + per_line]) + ','
            for i in range(0, len(values), per_line)]


def comment_lines(text, width=92):
    """A paragraph as // comment lines of at most width columns."""
    lines, line = [], '//'
    for word in text.split():
        if len(line) + 1 + len(word) > width:
            lines.append(line)
            line = '//'
        line += ' ' + word
    lines.append(line)
    return lines


# ---- output ----

def write_generated(out, script, inputs, lines):
    """Write a generated source file under the repository root, with the marker line. With
    FORMULANT_GEN_CHECK=1 in the environment nothing is written; a file that would change is
    reported and the generator exits with status 1."""
    head = (f'// GENERATED by scripts/gen/{script} from {", ".join(inputs)} '
            f'\u2014 do not edit by hand.')
    text = '\n'.join([head] + lines) + '\n'
    path = os.path.join(ROOT, out)
    old = None
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            old = f.read()
    if old != text and os.environ.get('FORMULANT_GEN_CHECK') == '1':
        fail(f'{out} is not what scripts/gen/{script} generates')
    if old != text:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        print(f'wrote {out}')
    else:
        print(f'unchanged {out}')


# ---- checks against the code ----

def check_column_values(rows, column, allowed, path):
    """Every row's cell in column must be one of allowed."""
    for r in rows:
        if r[column] not in allowed:
            fail(f'{r.where}: {column} is one of {", ".join(allowed)}, got {r[column]!r}')


def enumerators(header, enum):
    """The enumerators of `enum class <enum>` in a repository header, in order."""
    import re
    with open(os.path.join(ROOT, header), encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'enum class ' + enum + r'\b[^{]*\{([^}]*)\}', text)
    if not m:
        fail(f'{header}: no enum class {enum}')
    body = re.sub(r'//[^\n]*', '', m.group(1))
    return [name.split('=')[0].strip() for name in body.split(',') if name.strip()]


def check_enum_rows(rows, column, header, enum, path, leave_out=()):
    """The rows must name the enumerators of enum in order (those in leave_out excepted)."""
    expected = [e for e in enumerators(header, enum) if e not in leave_out]
    got = [r[column] for r in rows]
    if got != expected:
        fail(f'{path}: column {column} must list {enum} in order: {", ".join(expected)}')
