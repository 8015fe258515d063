"""The string catalogue generator: naming rule, argument counts and refusals."""

import pathlib
import tempfile
import unittest

import generate_strings as generator


class MemberNames(unittest.TestCase):
    def test_naming_rule(self):
        cases = {
            "cancel": "cancel",
            "popup.win.description": "popupWinDescription",
            "daily.local.body1": "dailyLocalBody1",
            "level.n": "levelN",
            "from.x.to.y": "fromXToY",
            "aircraft_carrier": "aircraftCarrier",
            "t_shirt": "tShirt",
            "The_Eiffel_Tower": "theEiffelTower",
            "The_Great_Wall_of_China": "theGreatWallOfChina",
            "see-saw": "seeSaw",
            # Reserved words get a trailing underscore.
            "continue": "continue_",
            "default": "default_",
        }
        for key, member in cases.items():
            self.assertEqual(generator.member_name(key), member, key)

    def test_argument_counts(self):
        cases = {
            "Cancel": 0,
            "100%% free": 0,
            "Level %@": 1,
            "Accept our %@ and our %@.": 2,
            "%2$@ et %1$@": 2,
            "%2$@ only": 2,
            "%1$@ and %1$@": 1,
        }
        for text, count in cases.items():
            self.assertEqual(generator.argument_count(text), count, text)


class Tables(unittest.TestCase):
    def test_format(self):
        entries = generator.parse_table(
            "\ufeff# comment = no\n\nkey = a = b \r\nlines = one\\ntwo \\\\n\n  spaced  =  text  \n")
        self.assertEqual(entries, [(3, "key", "a = b"), (4, "lines", "one\ntwo \\n"), (5, "spaced", "text")])

    def test_a_line_without_separator_is_refused(self):
        with self.assertRaisesRegex(generator.TableError, "General.txt:2"):
            generator.parse_table("ok = fine\nbroken\n", "General.txt")

    def test_keys_giving_one_member_are_refused(self):
        entries = generator.parse_table("see_saw = a\nsee.saw = b\n")
        with self.assertRaisesRegex(generator.TableError, "see.saw"):
            generator.catalogue([("Doodles", "Doodles.txt", entries)])

    def test_keys_giving_no_identifier_are_refused(self):
        with self.assertRaisesRegex(generator.TableError, "no valid member"):
            generator.catalogue([("General", "General.txt", generator.parse_table("über.key = x\n"))])


class Output(unittest.TestCase):
    def test_accessors_per_table(self):
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            (folder / "Doodles.txt").write_text("The_Eiffel_Tower = Eiffel Tower\n", encoding="utf-8")
            (folder / "General.txt").write_text(
                "continue = Continue\nconsent.body = Accept %@ and %@.\n", encoding="utf-8")
            status = generator.main([str(folder / "out"), str(folder / "General.txt"), str(folder / "Doodles.txt")])
            self.assertEqual(status, 0)
            header = (folder / "out" / "Strings.hpp").read_text(encoding="utf-8")
            source = (folder / "out" / "Strings.cpp").read_text(encoding="utf-8")

        self.assertIn('"Doodles",\n    "General",', header)
        self.assertIn("namespace Doodles {\n\nconst std::string& theEiffelTower();", header)
        self.assertIn("template <class A1, class A2>\nstd::string consentBody(const A1& a1, const A2& a2)", header)
        self.assertIn(
            'StringCatalogue::resolve("General", "consent.body", { describeArgument(a1), describeArgument(a2) })',
            header)
        self.assertIn('static const std::string text = StringCatalogue::resolve("General", "continue");', source)
        self.assertNotIn("consentBody", source)


if __name__ == "__main__":
    unittest.main()
