#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer check of scripts/architecture-graph on a small page and graph of its own."""

import importlib.machinery
import importlib.util
import os
import sys
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "architecture-graph")
loader = importlib.machinery.SourceFileLoader("architecture_graph", SCRIPT)
spec = importlib.util.spec_from_loader("architecture_graph", loader)
graph = importlib.util.module_from_spec(spec)
loader.exec_module(graph)

PAGE = """# Page

## Layers

| Layer | Libraries | Holds | May link | Never links |
|---|---|---|---|---|
| base | `base` | the base, built on `Qt` | Qt Core | Qt Widgets |
| logic | `logic` | the rules | `base`, Qt Network | Qt Widgets |
| windows | `win`, `other` | windows | `logic`, Qt Charts | `win`, `other` |
| main | `app` | the entry | `win`, `other` | |
| plug-ins | `plug` | plug-ins | `app` | `win` |

### Temporary links

| Library | May also link | Delete the row when |
|---|---|---|
| `win` | `other` | the wiring moves |
"""


def Target(name, links, qt=(), folder=None, includes=()):
    folder = folder or "src/" + name
    return graph.Target(name, "STATIC_LIBRARY", folder, set(links), {folder, *includes}, set(qt))


def Problems(targets, page=PAGE):
    return graph.Check({t.name: t for t in targets}, graph.Rules(page))


class LayerRules(unittest.TestCase):
    def test_links_allowed_directly_or_through_what_may_be_linked_pass(self):
        targets = [
            Target("base", [], ["CORE"]),
            Target("logic", ["base"], ["CORE", "NETWORK"], includes=["src/base"]),
            # Qt Charts brings Widgets, OpenGL and Gui along.
            Target("win", ["logic", "base"], ["CHARTS", "WIDGETS", "OPENGL", "GUI", "CORE"]),
            Target("other", ["logic", "base"]),
            Target("app", ["win", "other", "logic", "base"]),
            Target("SomeTest", ["win", "app"], folder="tests/win"),  # tests are not checked
        ]
        self.assertEqual(Problems(targets), [])

    def test_each_forbidden_link_is_named(self):
        cases = [
            ("a lower layer links a higher one", [Target("base", ["logic"])], "base links logic"),
            ("a link its row does not name", [Target("logic", ["app"])], "logic links app"),
            (
                "one window library links another",
                [Target("other", ["win", "logic"]), Target("win", ["logic"])],
                "other links win",
            ),
            (
                "never, even through a library it may link",
                [Target("plug", ["app", "win"]), Target("app", ["win"]), Target("win", [])],
                "plug links win (through app)",
            ),
            ("a Qt module the rules do not give", [Target("logic", [], ["WIDGETS"])], "Qt Widgets"),
            ("a library in no row", [Target("extra", [])], "extra (src/extra) is in no row"),
            (
                "an include folder without the library that offers it",
                [Target("logic", ["base"], includes=["src/win"]), Target("base", [])],
                "logic includes from src/win",
            ),
        ]
        for name, targets, expected in cases:
            with self.subTest(name):
                problems = Problems(targets)
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_a_temporary_row_allows_its_link_until_it_is_deleted(self):
        targets = [Target("win", ["other"]), Target("other", [])]
        self.assertEqual(Problems(targets), [])
        without = PAGE[: PAGE.index("### Temporary links")]
        self.assertEqual(Problems(targets, without), [
            "win links other, which the page does not allow"
        ])


class ProjectPage(unittest.TestCase):
    """The rules of the project's own page, on a planted graph."""

    def setUp(self):
        page = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "architecture.md")
        self.rules = graph.Rules(open(page, encoding="utf-8").read())

    def test_a_tool_window_that_links_the_bar_logic_is_named(self):
        hosts = graph.Target("barhosts", "INTERFACE_LIBRARY", "src/bar", {"vocab"}, set(), set())
        for window in ("tools", "challenge"):
            speaking = graph.Target(window, "STATIC_LIBRARY", "src/" + window, {"barhosts"},
                                    {"src/" + window, "src/bar/hosts"}, {"WIDGETS"})
            self.assertEqual(
                [p for p in graph.Check({t.name: t for t in [hosts, speaking]}, self.rules)
                 if "barlogic" in p or "bar/hosts" in p], [])
            coupled = graph.Target(window, "STATIC_LIBRARY", "src/" + window, {"barlogic"},
                                   {"src/" + window}, {"WIDGETS"})
            logic = graph.Target("barlogic", "STATIC_LIBRARY", "src/bar", set(),
                                 {"src/bar/logic"}, {"CORE"})
            problems = graph.Check({t.name: t for t in [coupled, logic]}, self.rules)
            self.assertIn(f"{window} links barlogic, which the page does not allow", problems)


if __name__ == "__main__":
    sys.exit(unittest.main())
