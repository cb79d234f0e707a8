#!/usr/bin/env python3
"""What the font cut counts as the game's texts: string literals yes, comments no."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cut_font  # noqa: E402


class StringLiterals(unittest.TestCase):
    def test_literals_are_read_and_comments_are_not(self):
        cases = [
            ('label = "关卡 " + n;', ["关卡 "]),
            ('// "注释" in a comment\nx = "金币";', ["金币"]),
            ('/* "块" */ y = "币";', ["币"]),
            (r'say("a \"quoted\" 星");', [r'a \"quoted\" 星']),
            ("char q = '\"'; s = \"分\";", ["分"]),
            ('auto r = R"(raw "引号" text)";', ['raw "引号" text']),
            ('auto r = u8R"x(a)"b)x";', ['a)"b']),
            ("n = 1'000'000; s = \"成\";", ["成"]),
            ("c = u8'a'; s = \"对\";", ["对"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(cut_font.cpp_string_literals(source), expected)


class Collect(unittest.TestCase):
    def test_assets_strings_and_source_literals_make_the_set(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "assets", "UI"))
            os.makedirs(os.path.join(d, "src"))
            with open(os.path.join(d, "assets", "UI", "Menu.json"), "w", encoding="utf-8") as f:
                f.write('{"text": "继续", "children": [{"label": ["★"]}], "键": 1}')
            with open(os.path.join(d, "src", "a.cpp"), "w", encoding="utf-8") as f:
                f.write('// 龍\nconst char* t = "关";\n')
            chars, problems = cut_font.collect([os.path.join(d, "assets")], [os.path.join(d, "src")])
            self.assertEqual(problems, [])
            for c in "继续★关A9é":
                self.assertIn(ord(c), chars, c)
            for c in "龍键\n":
                self.assertNotIn(ord(c), chars, repr(c))

    def test_an_unreadable_asset_is_named(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "Broken.json"), "w", encoding="utf-8") as f:
                f.write('{"text": ')
            _, problems = cut_font.collect([d], [])
            self.assertEqual(len(problems), 1)
            self.assertIn("Broken.json", problems[0])


if __name__ == "__main__":
    unittest.main()
