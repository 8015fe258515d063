// The house ads (banner strips, interstitials, rewarded videos) never give a riddle away:
// the banner sits right above the level being played. What each picture shows is listed in
// house_ad_pictures.json beside this test; the list must cover every picture file, and
// nothing on it may be an answer the catalogue accepts: no drawing of an answer's doodle
// (the doodle or one of its accepted similar doodles), no lettering holding an answer's
// number or naming an answer's doodle.

#include "Sources/Common/Model/Classification/Doodle.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

struct Answers {
    std::set<Doodle> doodles;
    std::set<std::int64_t> numbers;
};

Answers catalogueAnswers()
{
    Answers answers;
    for (const Riddle& riddle : Riddles::catalogue()) {
        if (const MathAnswer* math = riddle.answer.mathAnswer())
            answers.numbers.insert(math->value);
        if (const DoodleAnswer* doodle = riddle.answer.doodleAnswer()) {
            answers.doodles.insert(doodle->doodle);
            answers.doodles.insert(doodle->similarDoodles.begin(), doodle->similarDoodles.end());
        }
    }
    return answers;
}

std::string lowercase(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What in one piece of lettering is an answer: each run of digits that reads as an
// answer's number, each answer doodle's label or case name that it spells (ignoring case).
std::vector<std::string> answersIn(const std::string& text, const Answers& answers)
{
    std::vector<std::string> found;
    const std::regex digits("[0-9]+");
    for (auto run = std::sregex_iterator(text.begin(), text.end(), digits); run != std::sregex_iterator(); ++run) {
        const std::string number = run->str();
        if (number.size() < 19 && answers.numbers.contains(std::stoll(number)))
            found.push_back(number);
    }
    const std::string lower = lowercase(text);
    for (Doodle doodle : answers.doodles) {
        for (const std::string& name : { std::string(rawValue(doodle)), displayNameKey(doodle) }) {
            if (lower.find(lowercase(name)) != std::string::npos) {
                found.push_back(name);
                break;
            }
        }
    }
    return found;
}

// The contents of the picture's text elements, which must all be on the list.
std::vector<std::string> textElements(const std::filesystem::path& svg)
{
    std::ifstream file(svg);
    std::stringstream source;
    source << file.rdbuf();
    const std::string content = source.str();
    std::vector<std::string> texts;
    const std::regex element("<text[^>]*>([^<]*)</text>");
    for (auto match = std::sregex_iterator(content.begin(), content.end(), element); match != std::sregex_iterator(); ++match)
        texts.push_back((*match)[1].str());
    return texts;
}

nlohmann::json pictureList()
{
    std::ifstream file(HOUSE_AD_PICTURES);
    return nlohmann::json::parse(file).at("pictures");
}

} // namespace

TEST(HouseAdPictures, TheListNamesEveryPictureAndNothingElse)
{
    const auto folder = platform::Bundle::main().resourcePath() / "ads";
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".svg")
            files.insert(entry.path().stem().string());
    }
    ASSERT_FALSE(files.empty()) << folder;
    std::set<std::string> listed;
    const nlohmann::json list = pictureList();
    for (const auto& [name, shown] : list.items())
        listed.insert(name);
    EXPECT_EQ(listed, files) << "every picture in " << folder << " has its entry in " << HOUSE_AD_PICTURES;
}

TEST(HouseAdPictures, NoPictureShowsAnAnswerOfTheCatalogue)
{
    const Answers answers = catalogueAnswers();
    ASSERT_TRUE(answers.numbers.contains(3)) << "the second level's answer";
    ASSERT_TRUE(answers.doodles.contains(Doodle::light_bulb));

    const auto folder = platform::Bundle::main().resourcePath() / "ads";
    const nlohmann::json list = pictureList();
    for (const auto& [name, shown] : list.items()) {
        SCOPED_TRACE(name);
        for (const std::string& label : shown.at("doodles").get<std::vector<std::string>>()) {
            const std::optional<Doodle> doodle = fromRawValue<Doodle>(label);
            ASSERT_TRUE(doodle) << "\"" << label << "\" is no doodle label; list it under \"other\"";
            EXPECT_FALSE(answers.doodles.contains(*doodle)) << "shows a " << label << ", an answer of the catalogue";
        }
        const auto texts = shown.at("texts").get<std::vector<std::string>>();
        for (const std::string& text : texts) {
            const auto found = answersIn(text, answers);
            EXPECT_TRUE(found.empty()) << "the lettering \"" << text << "\" holds the answer " << found.front();
        }
        // Lettering kept as text in the file is on the list too (drawn lettering is listed by hand).
        for (const std::string& text : textElements(folder / (name + ".svg")))
            EXPECT_NE(std::ranges::find(texts, text), texts.end()) << "the text \"" << text << "\" is not listed";
    }
}

TEST(HouseAdPictures, TheCheckFindsAnswersInLettering)
{
    const Answers answers = catalogueAnswers();
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        { "1 + 2 = 3", { "3" } },                  // the old banner over the second level
        { "12 + 30", { "12" } },                    // 30 is no answer, 12 is
        { "123", {} },                              // digits read as one number
        { "Draw a Light Bulb!", { "light bulb" } }, // a doodle's label, in any case
        { "hot_air_balloon", { "hot_air_balloon" } }, // a doodle's case name
        { "?", {} },
        { "Play", {} },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(answersIn(text, answers), expected) << text;
}
