#!/usr/bin/env python3
"""Summarises the .ninja_log of one full build (see README, Development
notes): wall time, the sum of the compile units' times, the longest units and,
per layer library, when its moc step starts, when its first unit starts and
when its archive is written, in seconds from the start of the build.

    scripts/build-times.py build/.ninja_log [number of units to list]
"""
import collections
import re
import sys

LAYERS = ['platform', 'platform_report', 'foundation', 'server', 'rules', 'devices',
          'online', 'payments', 'widgets', 'Form', 'reports', 'shell', 'appserver_lib',
          'relay_lib']


def steps(path):
    """The steps of the last build in the log: one per command, with its outputs."""
    runs = collections.defaultdict(list)
    for line in open(path, encoding='utf-8'):
        if line.startswith('#'):
            continue
        start, end, _, output, digest = line.rstrip('\n').split('\t')
        runs[(int(start), int(end), digest)].append(output)
    latest = {}
    for (start, end, digest), outputs in runs.items():
        for output in outputs:
            if output not in latest or latest[output][0] < start:
                latest[output] = (start, end, digest)
    kept = set(latest.values())
    return [(start, end, runs[(start, end, digest)])
            for (start, end, digest) in kept]


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else 'build/.ninja_log'
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    all_steps = steps(path)
    t0 = min(s[0] for s in all_steps)
    t1 = max(s[1] for s in all_steps)
    units = [s for s in all_steps if s[2][0].endswith('.o')]
    print(f'wall {(t1 - t0) / 1000:.0f} s; {len(units)} compile units, '
          f'{sum(e - s for s, e, _ in units) / 1000:.0f} s in all')
    # On two cores the wall time is about half of all the steps' time, so the links,
    # the moc steps and the precompiled headers count as much as the units do.
    links = [s for s in all_steps
             if not any(o.endswith(('.o', '.a', '.gch', '.stamp')) or '_autogen' in o
                        for o in s[2])]
    mocs = [s for s in all_steps if any(o.endswith('_autogen/timestamp') for o in s[2])]
    pchs = [s for s in all_steps if any(o.endswith('.gch') for o in s[2])]
    spent = lambda xs: sum(e - s for s, e, _ in xs) / 1000
    print(f'links {spent(links):.0f} s ({len(links)}), moc {spent(mocs):.0f} s, '
          f'precompiled headers {spent(pchs):.0f} s')
    per_target = collections.Counter()
    for s, e, outputs in units:
        m = re.search(r'CMakeFiles/([^/]+)\.dir/', outputs[0])
        per_target[m.group(1) if m else outputs[0]] += (e - s) / 1000
    print('by target: ' + ', '.join(f'{t} {v:.0f} s' for t, v in per_target.most_common(8)))
    print('longest units:')
    for s, e, outputs in sorted(units, key=lambda u: u[0] - u[1])[:count]:
        print(f'  {(e - s) / 1000:6.1f} s, from {(s - t0) / 1000:4.0f} s  {outputs[0]}')
    print('layer         moc  first unit  archive')
    for lib in LAYERS:
        moc = [s for s in all_steps
               if any(re.search(rf'(^|/){lib}_autogen/timestamp$', o) for o in s[2])]
        archive = [s for s in all_steps
                   if any(re.search(rf'(^|/)lib{lib}\.a$', o) for o in s[2])]
        first = [s for s in units
                 if f'/{lib}.dir/' in s[2][0] and 'cmake_pch' not in s[2][0]]
        if not archive:
            continue
        cell = lambda xs, f, i: f'{(f(x[i] for x in xs) - t0) / 1000:4.0f}' if xs else '   -'
        print(f'  {lib:15} {cell(moc, min, 0)}  {cell(first, min, 0)}        {cell(archive, max, 1)}')


if __name__ == '__main__':
    main()
