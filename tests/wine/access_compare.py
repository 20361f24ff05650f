#!/usr/bin/env python3
"""Compares what a screen reader reads from the real window (driver.exe's
"access" command, through MSAA) with what kelbfmkey-cli's "access" or
"access_keyboard" observation says of the same window.

    access_compare.py DRIVER_OUTPUT CLI_OUTPUT STEP controls MAXITEMS
        every control named (no "&" left), the controls' roles and names
        equal in order, and the first MAXITEMS items of every list too (the
        window's own name, its title, only present)
    access_compare.py DRIVER_OUTPUT named
        no kelbfmkey-cli to compare with: every control named, no "&" left
    access_compare.py DRIVER_OUTPUT CLI_OUTPUT STEP keys
        the drawn keyboard: one child per drawn key, with equal names and
        values (the bound command and its state)

DRIVER_OUTPUT: the last {"access": ...} line is used; CLI_OUTPUT: the line
of step STEP. Prints what differs and exits 1, or a summary and 0.
"""
import json
import sys


def driver_tree(path):
    tree = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith('{"access"'):
                tree = json.loads(line)["access"]
    if tree is None:
        sys.exit("no access line in " + path)
    return tree


def cli_tree(path, step):
    with open(path, encoding="utf-8") as f:
        for line in f:
            o = json.loads(line)
            if o.get("step") == step:
                obs = o["observations"]
                return obs.get("access") or obs.get("access_keyboard")
    sys.exit("no step %d in %s" % (step, path))


def flatten(node, max_items, out):
    """(role, name) of every node, depth first; items past max_items of a list left out."""
    out.append((node["role"], node["name"]))
    items = 0
    for child in node.get("children", []):
        if child["role"] == "list item":
            items += 1
            if items > max_items:
                continue
        flatten(child, max_items, out)
    return out


def keyboard(node):
    if node["role"] == "grouping" and any(c["role"] == "push button" for c in node.get("children", [])):
        return node
    for child in node.get("children", []):
        found = keyboard(child)
        if found:
            return found
    return None


def main():
    problems = []
    if sys.argv[2] == "named":
        nodes = flatten(driver_tree(sys.argv[1]), 0, [])
        for role, name in nodes:
            if not name or "&" in name:
                problems.append("a %s named %r" % (role, name))
        for p in problems:
            print(p)
        if problems:
            sys.exit(1)
        print("%d controls named: %s" % (len(nodes), ", ".join(n for _, n in nodes[1:])))
        return
    gui, cli = driver_tree(sys.argv[1]), cli_tree(sys.argv[2], int(sys.argv[3]))
    mode = sys.argv[4]
    if mode == "controls":
        max_items = int(sys.argv[5])
        got, want = flatten(gui, max_items, []), flatten(cli, max_items, [])
        # The window's title carries the marks of the changes made (" *", the
        # displaced command), which the two runs need not share: it must be there.
        for tree in (got, want):
            if tree[0][1]:
                tree[0] = (tree[0][0], "(the title)")
        for role, name in got:
            if not name:
                problems.append("a %s without a name" % role)
            if "&" in name and role != "list item":
                problems.append("an access-key & in %r" % name)
        if got != want:
            problems.append("the screen reader reads\n  %s\nkelbfmkey-cli says\n  %s" % (got, want))
        summary = "%d nodes, %d controls" % (len(got), sum(1 for r, _ in got if r != "list item"))
    else:
        g, c = keyboard(gui), keyboard(cli)
        if not g or not c:
            sys.exit("no drawn keyboard in the %s tree" % ("screen reader's" if not g else "cli's"))
        gk = [(k["name"], k.get("value", "")) for k in g["children"]]
        ck = [(k["name"], k.get("value", "")) for k in c["children"]]
        if gk != ck:
            diff = [(a, b) for a, b in zip(gk, ck) if a != b][:5]
            problems.append("%d keys read, %d said; first differences %s" % (len(gk), len(ck), diff))
        if any(not name for name, _ in gk):
            problems.append("a key without a name")
        summary = "%d keys, e.g. %s" % (len(gk), gk[len(gk) // 2] if gk else None)
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print(summary)


main()
