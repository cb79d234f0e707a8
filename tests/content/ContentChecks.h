#pragma once
// Checks an author runs on the content (through the test suite): names that must point at
// assets, the shape of every location and its recorded solution, the replay list. Each
// problem is one line naming the file and the field.
#include <string>
#include <vector>

namespace QuilloTest::Content {

// Every string in a JSON asset under assetsDir whose first part is a folder of assetsDir
// ("Prefabs/Saw", "Locations Data/City") must name an asset there. Generated folders
// (textures, sounds) are checked by their own loaders.
std::vector<std::string> CheckAssetNames(const std::string& assetsDir);

// Loads "Locations/Location N" from the current resource root and instantiates it in the
// current world: at least two platforms, a path point on each, a solution whose fight
// points are `Enemies` path points and whose taps name objects of the location.
std::vector<std::string> CheckLocation(int number);

// "LocationsAfterEndGame": thirty entries, each an authored location number.
std::vector<std::string> CheckLocationsAfterEndGame(int authoredLocations);

}  // namespace QuilloTest::Content
