#!/usr/bin/env python3
"""Plans the grouped (unity) compilation of the test build.

Reads lines "target<TAB>source" and writes lines "target<TAB>group<TAB>source"
for every source that may share a translation unit with others of its target.
Two sources go into one group only when neither defines a file-local name
(anonymous namespace, or static at namespace scope) that the other one
spells anywhere, itself or in the project headers it includes: otherwise the merged unit would either fail to compile or,
worse, quietly resolve a call to the other file's helper. Sources that leak
into what follows them (a using-directive or a macro at file scope) and
sources compiled into several targets are left on their own.
"""
import collections
import functools
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
TOKEN = re.compile(r'[A-Za-z_]\w*|::|\S')
IDENT = re.compile(r'[A-Za-z_]\w*$')
GROUP_LIMIT = 12


def skip_quoted(src, i):
    quote = src[i]
    j = i + 1
    while j < len(src) and src[j] != quote:
        j += 2 if src[j] == '\\' else 1
    return j + 1


def preprocessor_line_end(src, i):
    while True:
        k = src.find('\n', i)
        if k < 0:
            return len(src)
        if src[k - 1] != '\\':
            return k
        i = k + 1


def strip(src):
    """The source without comments and literals; a #define becomes a marker."""
    out = []
    i, n = 0, len(src)
    while i < n:
        if src.startswith('//', i):
            j = src.find('\n', i)
            i = n if j < 0 else j
        elif src.startswith('/*', i):
            j = src.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
        elif src.startswith('R"', i) and (m := re.match(r'R"([^(\s]*)\(', src[i:])):
            end = ')' + m.group(1) + '"'
            j = src.find(end, i)
            i = n if j < 0 else j + len(end)
            out.append(' "" ')
        elif src[i] in '"\'':
            i = skip_quoted(src, i)
            out.append(' "" ')
        elif src[i] == '#':
            k = preprocessor_line_end(src, i)
            m = re.match(r'#\s*define\s+(\w+)', src[i:k])
            if m:
                out.append(' __DEFINE__ %s ; ' % m.group(1))
            i = k
        else:
            out.append(src[i])
            i += 1
    return ''.join(out)


def drop_template_head(decl):
    if not decl or decl[0] != 'template':
        return decl
    depth = 0
    for j in range(1, len(decl)):
        if decl[j] == '<':
            depth += 1
        elif decl[j] == '>':
            depth -= 1
            if depth == 0:
                return decl[j + 1:]
    return []


def declared_name(decl):
    """The name a namespace-scope declaration introduces, or None."""
    if '(' in decl:
        k = decl.index('(')
        if '=' in decl[:k]:
            return decl[decl.index('=') - 1]
        if decl[k - 1] == 'operator' or (k >= 2 and decl[k - 2] in ('operator', '::')):
            return None
        return decl[k - 1]
    ends = [decl.index(t) for t in ('=', '[', '{') if t in decl]
    k = min(ends) if ends else len(decl)
    return decl[k - 1] if k > 0 else None


def record(decl, local, is_anon, usings):
    decl = drop_template_head(decl)
    if not decl or decl[0] in ('TEST', 'TEST_F', 'TEST_P', 'TYPED_TEST', 'static_assert'):
        return
    if decl[0] == 'using' and len(decl) > 1:
        if decl[1] == 'namespace':
            usings.add(''.join(decl[2:]))
        elif is_anon:
            local.add(decl[1])
        return
    if decl[0] in ('struct', 'class', 'enum', 'union') and '(' not in decl:
        if is_anon:
            local.update(t for t in decl[1:3] if IDENT.match(t) and t not in ('class', 'struct'))
        return
    static = 'static' in decl[:2]
    if is_anon or static:
        name = declared_name(decl)
        if name and IDENT.match(name):
            local.add(name)


def scan(text):
    """File-local names, using-directives and macros of one source."""
    tokens = TOKEN.findall(strip(text))
    local, usings, macros = set(), set(), set()
    scopes = []  # 'ns', 'anon' or 'other'
    decl = []
    i = 0
    while i < len(tokens):
        t = tokens[i]
        at_namespace_scope = all(s != 'other' for s in scopes)
        if t == '__DEFINE__':
            macros.add(tokens[i + 1])
            i += 3
            decl = []
            continue
        if t == '{':
            kind = 'other'
            if at_namespace_scope:
                if decl[:1] == ['namespace']:
                    kind = 'anon' if len(decl) == 1 else 'ns'
                elif decl[:2] == ['extern', '""']:
                    kind = 'ns'
                else:
                    record(decl, local, 'anon' in scopes, usings)
            scopes.append(kind)
            decl = []
        elif t == '}':
            if scopes:
                scopes.pop()
            decl = []
        elif t == ';':
            if at_namespace_scope:
                record(decl, local, 'anon' in scopes, usings)
            decl = []
        elif at_namespace_scope:
            decl.append(t)
        i += 1
    idents = {t for t in tokens if IDENT.match(t)}
    return local, idents, usings, macros


@functools.lru_cache(maxsize=None)
def read(path):
    with open(path, encoding='latin-1') as f:
        return f.read()


@functools.lru_cache(maxsize=None)
def header_identifiers(path, root):
    """Every identifier the project header at path spells, with its includes."""
    text = read(path)
    names = set(TOKEN.findall(strip(text)))
    for inc in included(path, root):
        names |= header_identifiers(inc, root)
    return frozenset(n for n in names if IDENT.match(n))


def included(path, root):
    for name in INCLUDE.findall(read(path)):
        for base in (os.path.dirname(path), root):
            candidate = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(candidate):
                yield candidate
                break


def visible_identifiers(src, root, idents):
    names = set(idents)
    for inc in included(src, root):
        names |= header_identifiers(inc, root)
    return names


def plan(entries, root):
    targets_of = collections.Counter(src for _, src in entries)
    by_target = collections.defaultdict(list)
    for target, src in entries:
        by_target[target].append(src)
    out = []
    for target, sources in by_target.items():
        groups = []  # [sources, local names, identifiers]
        for src in sources:
            local, idents, usings, macros = scan(read(src))
            idents = visible_identifiers(src, root, idents)
            leaks = [u for u in usings if not u.endswith('_literals')] or macros
            if targets_of[src] > 1 or leaks:
                continue
            for g in groups:
                if len(g[0]) < GROUP_LIMIT and not (local & g[2]) and not (g[1] & idents):
                    g[0].append(src)
                    g[1] |= local
                    g[2] |= idents
                    break
            else:
                groups.append([[src], set(local), set(idents)])
        for n, g in enumerate(groups):
            if len(g[0]) > 1:
                out.extend('%s\tg%d\t%s' % (target, n, src) for src in g[0])
    return out


def main():
    entries = [tuple(line.rstrip('\n').split('\t')) for line in sys.stdin if line.strip()]
    print('\n'.join(plan(entries, os.path.abspath(sys.argv[1]))))


if __name__ == '__main__':
    main()
