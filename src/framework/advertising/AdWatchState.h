/*
 * Names the stages of one advert, from nothing requested through loading and showing to its end,
 * and turns a stage into text for logs and automation. A click and an earned reward can both
 * happen to one advert, so ClickedAndRewarded keeps both facts in a single value.
 */
#pragma once

namespace Vantor::Scripts::Systems::Advertising {

// Where an advert of one kind stands; the numbers are kept as the network's.
enum class AdWatchState {
    NotAvailable = 0,
    Loading = 1,
    LoadFailed = 2,
    Loaded = 3,
    Started = 4,
    DisplayFailed = 5,
    Clicked = 6,
    Rewarded = 7,
    ClickedAndRewarded = 8,
    Closed = 9,
};

inline const char* ToString(AdWatchState s) {
    switch (s) {
        case AdWatchState::NotAvailable: return "NotAvailable";
        case AdWatchState::Loading: return "Loading";
        case AdWatchState::LoadFailed: return "LoadFailed";
        case AdWatchState::Loaded: return "Loaded";
        case AdWatchState::Started: return "Started";
        case AdWatchState::DisplayFailed: return "DisplayFailed";
        case AdWatchState::Clicked: return "Clicked";
        case AdWatchState::Rewarded: return "Rewarded";
        case AdWatchState::ClickedAndRewarded: return "ClickedAndRewarded";
        case AdWatchState::Closed: return "Closed";
    }
    // Reached only by a number outside the enumerators, such as a cast 42.
    return "NotAvailable";
}

}  // namespace Vantor::Scripts::Systems::Advertising
