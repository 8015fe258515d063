#pragma once

#include "Sources/Common/Utils/RawRepresentable.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The game's vocabulary of drawable things: one case for each category that the doodle
// classifier knows, plus `unknown` first. Three names belong to every category:
//   - the raw value: the classifier's label, character for character ("aircraft carrier",
//     "t-shirt", "The Eiffel Tower");
//   - the case name: the label with every space and hyphen turned into an underscore,
//     capitals kept; it is also the key of the display name in the "Doodles" table;
//   - the display name shown to the player (localizedName).
// A plain value, compared and hashed as a case (which is the same as by raw value, since
// no two raw values are equal). The order of the cases is fixed: a label that extends
// another comes before it, and the three capitalised landmarks stand after "tent".
enum class Doodle : std::uint16_t {
    unknown, aircraft_carrier, airplane, alarm_clock, ambulance, angel, animal_migration, ant, anvil, apple,
    arm, asparagus, axe, backpack, banana, bandage, barn, baseball_bat, baseball, basket, basketball, bat,
    bathtub, beach, bear, beard, bed, bee, belt, bench, bicycle, binoculars, bird, birthday_cake, blackberry,
    blueberry, book, boomerang, bottlecap, bowtie, bracelet, brain, bread, bridge, broccoli, broom, bucket,
    bulldozer, bus, bush, butterfly, cactus, cake, calculator, calendar, camel, camera, camouflage, campfire,
    candle, cannon, canoe, car, carrot, castle, cat, ceiling_fan, cell_phone, cello, chair, chandelier,
    church, circle, clarinet, clock, cloud, coffee_cup, compass, computer, cookie, cooler, couch, cow, crab,
    crayon, crocodile, crown, cruise_ship, cup, diamond, dishwasher, diving_board, dog, dolphin, donut, door,
    dragon, dresser, drill, drums, duck, dumbbell, ear, elbow, elephant, envelope, eraser, eye, eyeglasses,
    face, fan, feather, fence, finger, fire_hydrant, fireplace, firetruck, fish, flamingo, flashlight,
    flip_flops, floor_lamp, flower, flying_saucer, foot, fork, frog, frying_pan, garden_hose, garden, giraffe,
    goatee, golf_club, grapes, grass, guitar, hamburger, hammer, hand, harp, hat, headphones, hedgehog,
    helicopter, helmet, hexagon, hockey_puck, hockey_stick, horse, hospital, hot_air_balloon, hot_dog,
    hot_tub, hourglass, house_plant, house, hurricane, ice_cream, jacket, jail, kangaroo, key, keyboard, knee,
    knife, ladder, lantern, laptop, leaf, leg, light_bulb, lighter, lighthouse, lightning, line, lion,
    lipstick, lobster, lollipop, mailbox, map, marker, matches, megaphone, mermaid, microphone, microwave,
    monkey, moon, mosquito, motorbike, mountain, mouse, moustache, mouth, mug, mushroom, nail, necklace, nose,
    ocean, octagon, octopus, onion, oven, owl, paint_can, paintbrush, palm_tree, panda, pants, paper_clip,
    parachute, parrot, passport, peanut, pear, peas, pencil, penguin, piano, pickup_truck, picture_frame, pig,
    pillow, pineapple, pizza, pliers, police_car, pond, pool, popsicle, postcard, potato, power_outlet, purse,
    rabbit, raccoon, radio, rain, rainbow, rake, remote_control, rhinoceros, rifle, river, roller_coaster,
    rollerskates, sailboat, sandwich, saw, saxophone, school_bus, scissors, scorpion, screwdriver, sea_turtle,
    see_saw, shark, sheep, shoe, shorts, shovel, sink, skateboard, skull, skyscraper, sleeping_bag,
    smiley_face, snail, snake, snorkel, snowflake, snowman, soccer_ball, sock, speedboat, spider, spoon,
    spreadsheet, square, squiggle, squirrel, stairs, star, steak, stereo, stethoscope, stitches, stop_sign,
    stove, strawberry, streetlight, string_bean, submarine, suitcase, sun, swan, sweater, swing_set, sword,
    syringe, t_shirt, table, teapot, teddy_bear, telephone, television, tennis_racquet, tent,
    The_Eiffel_Tower, The_Great_Wall_of_China, The_Mona_Lisa, tiger, toaster, toe, toilet, tooth, toothbrush,
    toothpaste, tornado, tractor, traffic_light, train, tree, triangle, trombone, truck, trumpet, umbrella,
    underwear, van, vase, violin, washing_machine, watermelon, waterslide, whale, wheel, windmill,
    wine_bottle, wine_glass, wristwatch, yoga, zebra, zigzag
};

template <>
struct RawValueTable<Doodle> {
    static const std::array<std::string_view, 346> values;
};

// The display name: for `unknown` its raw value, untranslated; for every other case the
// text of its key in the "Doodles" table in the player's language (the key itself when the
// table lacks it), read once per key and kept for the process.
std::string localizedName(Doodle doodle);

// The key of the display name, which is the case name ("aircraft_carrier"); empty for
// `unknown`, which has none.
std::string displayNameKey(Doodle doodle);

void to_json(nlohmann::json& json, Doodle doodle);
void from_json(const nlohmann::json& json, Doodle& doodle);
