"""The doodle vocabulary generator: names written from each label, and the label lists it
refuses (which would otherwise give the game two cases for one label, or none)."""

import unittest

import generate_doodles as generator
import generate_strings as strings


def cases_of(*labels):
    numbered = [(number, label) for number, label in enumerate(labels, start=1)]
    return generator.vocabulary(numbered, strings.member_name, strings.CXX_RESERVED, "labels.txt")


class Vocabulary(unittest.TestCase):
    def test_names_written_from_each_label(self):
        cases = cases_of("aircraft carrier", "t-shirt", "teddy-bear", "The Great Wall of China", "see saw")
        self.assertEqual(cases, [
            ("unknown", "unknown", None),
            ("aircraft carrier", "aircraft_carrier", "aircraftCarrier"),
            ("t-shirt", "t_shirt", "tShirt"),
            ("teddy-bear", "teddy_bear", "teddyBear"),
            ("The Great Wall of China", "The_Great_Wall_of_China", "theGreatWallOfChina"),
            ("see saw", "see_saw", "seeSaw"),
        ])

    def test_fragments_list_every_case_in_order(self):
        cases = cases_of("airplane", "t-shirt")
        body = lambda text: text.splitlines()[1:]  # after the "generated" note
        self.assertEqual(body(generator.render_cases(cases)), ["    unknown,", "    airplane,", "    t_shirt,"])
        self.assertEqual(body(generator.render_raw_values(cases)),
                         ['    "unknown",', '    "airplane",', '    "t-shirt",'])
        self.assertEqual(body(generator.render_display_names(cases)), [
            "    nullptr, // unknown: no display name",
            "    &Strings::Doodles::airplane,",
            "    &Strings::Doodles::tShirt,",
        ])

    def test_refused_label_lists(self):
        rows = [
            # (labels, the part of the message that names the fault)
            (["dog", "unknown"], "labels.txt:2: \"unknown\" is the game's own case"),
            (["dog", "cat", "dog"], "labels.txt:3: label \"dog\" gives the case name dog of label \"dog\""),
            (["t-shirt", "t shirt"], "gives the case name t_shirt of label \"t-shirt\""),
            (["The Mona Lisa", "the Mona Lisa"], "gives the display name Strings::Doodles::theMonaLisa"),
            (["hot  dog"], "not words joined by single spaces or hyphens"),
            ([" dog"], "not words joined"),
            (["3d glasses"], "not words joined"),
            (["say \"cheese\""], "not words joined"),
            (["new"], "the reserved word \"new\""),
        ]
        for labels, message in rows:
            with self.subTest(labels=labels):
                with self.assertRaises(generator.LabelError) as raised:
                    cases_of(*labels)
                self.assertIn(message, str(raised.exception))

    def test_blank_lines_are_skipped_like_the_trainer_does(self):
        self.assertEqual(generator.parse_labels("dog\r\n\ncat\n"), [(1, "dog"), (3, "cat")])


if __name__ == "__main__":
    unittest.main()
