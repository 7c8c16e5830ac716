/*
 * Holds one game snapshot as JSON text, shared by the tests that include it, with the same kinds
 * of value written in more than one form.
 */
#pragma once
// A four-seat game in its fifth bout, as the server sends it: seat 1 has won, seat 2 attacks seat 3,
// seat 4 has passed; one attack is beaten, one is not.
#include <string>

namespace ParsingTests {

// Suits, ranks and player states appear both as numbers and as names, so a reader of this text
// must accept either: the two hidden cards are 0 and 3, then "diamonds" and "Queen". An empty slot
// also comes in two forms, both cards null or an object with no fields at all. Ids have to agree
// across the sections: Dan, 4, is a supply attacker, a passed player and the thrower of the beaten
// card, and Cid, 3, is both the defender and the one who covered it.
inline const std::string fourSeatSnapshot = R"({
  "GameId": 77,
  "DeckData": {
    "Trump": "hearts",
    "HiddenCards": [{"Suit": 0, "Rank": 3}, {"Suit": "diamonds", "Rank": "Queen"}],
    "CurrentTrumpCard": {"Suit": 2, "Rank": 1}
  },
  "RoundData": {
    "Index": 5,
    "Players": {
      "MainAttacker": {"Id": 2, "Name": "Bob"},
      "SupplyAttackers": [{"Id": 4, "Name": "Dan"}],
      "Defender": {"Id": 3, "Name": "Cid"},
      "PassedPlayers": [{"Id": 4, "Name": "Dan"}]
    },
    "FieldData": {
      "SlotDatas": [
        {"AttackerCard": {"CardData": {"Suit": 2, "Rank": 8}, "ThrowerId": 2},
         "DefenderCard": null},
        {"AttackerCard": {"CardData": {"Suit": 3, "Rank": 0}, "ThrowerId": 4},
         "DefenderCard": {"CardData": {"Suit": 3, "Rank": 5}, "ThrowerId": 3}},
        {"AttackerCard": null, "DefenderCard": null},
        {}
      ]
    },
    "OutStackCards": [{"Suit": 1, "Rank": 0}]
  },
  "Players": {
    "All": [
      {"PlayerId": {"Id": 1, "Name": "Ann"}, "Cards": [], "PlayerState": "Winner"},
      {"PlayerId": {"Id": 2, "Name": "Bob"}, "Cards": [{"Suit": 0, "Rank": 8}], "PlayerState": 0},
      {"PlayerId": {"Id": 3, "Name": "Cid"}, "Cards": [{"Suit": 1, "Rank": 4}, {"Suit": 2, "Rank": 7}],
       "PlayerState": "InGame"},
      {"PlayerId": {"Id": 4, "Name": "Dan"}, "Cards": [{"Suit": 3, "Rank": 2}], "PlayerState": 0}
    ],
    "OrderedWinners": [{"PlayerId": {"Id": 1, "Name": "Ann"}, "Cards": [], "PlayerState": 1}]
  },
  "OutStackedCards": [{"Suit": 1, "Rank": 0}],
  "NextRoundReady": false,
  "IsGameEnded": false
})";

} // namespace ParsingTests
