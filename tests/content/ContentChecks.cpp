/*
 * Reads content from disk or from the current resource root and turns each problem into one line
 * of text, so an empty vector means that nothing was found. The asset-name check walks the raw
 * JSON files below the folder it is given, while the location and replay-list checks go through
 * Engine::Resources and depend on the root set before the call. The location check also needs a
 * current world: it builds the location there, inspects the objects and destroys them at the end.
 * Its helpers flatten a transform's descendants and resolve recorded tap paths, including some
 * that exist only once the level runs.
 */
#include "content/ContentChecks.h"

#include "game/locations/PathPoint.h"
#include "game/obstacles/CatapultController.h"
#include "game/locations/PathPointType.h"
#include "game/locations/PlatformManager.h"
#include "game/solution/LevelSolution.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>
#include <algorithm>

namespace QuilloTest::Content {
namespace fs = std::filesystem;
using Json = nlohmann::json;
namespace Game = Quillo::Scripts::Game;

namespace {

// Left out of the folder names that mark a string as an asset name, so "Textures/x" is passed over
// rather than reported.
const std::set<std::string> kGenerated = {"Textures", "Sounds"};

// Tries the name exactly as written, then with each extension appended. The extension is added to
// the whole string and replaces nothing, so "Prefabs/a.b" is looked up as "Prefabs/a.b.json". A
// directory does not count as an asset.
bool AssetExists(const fs::path& root, const std::string& name) {
    const fs::path p = root / name;
    if (fs::is_regular_file(p)) return true;
    for (const char* ext : {".json", ".png", ".wav", ".ttf"})
        if (fs::is_regular_file(fs::path(p.string() + ext))) return true;
    return false;
}

// Lists descendants depth first, each parent before its children, and leaves out root itself. The
// lambda sits in a std::function so that it can call itself.
std::vector<Engine::Transform*> Below(Engine::Transform* root) {
    std::vector<Engine::Transform*> out;
    std::function<void(Engine::Transform*)> visit = [&](Engine::Transform* t) {
        for (Engine::Transform* c : t->children()) {
            out.push_back(c);
            visit(c);
        }
    };
    visit(root);
    return out;
}

// A solution may name the armour shell on the bone it is fastened to once it runs
// ("Enemy/Main Root/Pelvis/Spine/Armor"); before its first frame it still sits on the robot.
Engine::Transform* FindTap(Engine::Transform* root, const std::string& path) {
    // A literal match wins; the fallbacks below are tried only for a path that names nothing yet.
    if (Engine::Transform* t = root->Find(path)) return t;
    const std::string shell = "/Armor";
    const auto bones = path.find("/Main Root/");
    // The path must end in the shell, run through a robot's bones, and name a bone that exists.
    // "Platform 1/Enemy 1/Main Root/Pelvis/Spine/Armor" is then looked up as "Platform 1/Enemy
    // 1/Armor", so a robot without a shell still gives null.
    if (path.size() > shell.size() && path.compare(path.size() - shell.size(), shell.size(), shell) == 0 &&
        bones != std::string::npos && root->Find(path.substr(0, path.size() - shell.size())))
        return root->Find(path.substr(0, bones) + shell);
    // A catapult's shot is made while the level runs, in the cup of the catapult that
    // names its template: "Platform 2/Catapult/Spawn Target/Catapult Core".
    const auto cup = path.rfind('/');
    // In "Platform 2/Catapult/Spawn Target/Catapult Core", cup is the slash before "Catapult Core"
    // and catapultEnd the one before "Spawn Target", which leaves "Platform 2/Catapult" as the
    // object to ask for its controller.
    const auto catapultEnd = cup == std::string::npos ? std::string::npos : path.rfind('/', cup - 1);
    if (catapultEnd != std::string::npos) {
        Engine::Transform* catapult = root->Find(path.substr(0, catapultEnd));
        auto* c = catapult ? catapult->gameObject()->GetComponent<Game::Obstacles::CatapultController>() : nullptr;
        const std::string shot = path.substr(cup + 1);
        // Without a controller this falls back to shot only to give the reference something to
        // bind to; the test of c below then rejects the path.
        const std::string& core = c ? c->coreTemplate.path() : shot;
        // The shot must be the whole last part of the template path: "Prefabs/Catapult Core"
        // matches "Catapult Core", but "Prefabs/Big Catapult Core" does not, as the character
        // before the match has to be a slash. The cup is returned in place of the shot, which has
        // not been made yet.
        if (c && root->Find(path.substr(0, cup)) && core.size() >= shot.size() &&
            core.compare(core.size() - shot.size(), shot.size(), shot) == 0 && (core.size() == shot.size() || core[core.size() - shot.size() - 1] == '/'))
            return root->Find(path.substr(0, cup));
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> CheckAssetNames(const std::string& assetsDir) {
    std::vector<std::string> out;
    const fs::path root(assetsDir);
    std::set<std::string> folders;
    // Only top-level folders are collected, because the walk compares no more than the part of a
    // string before its first slash.
    for (const auto& e : fs::directory_iterator(root))
        if (e.is_directory() && !kGenerated.count(e.path().filename().string())) folders.insert(e.path().filename().string());
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, root).generic_string();
        std::ifstream in(file);
        // With exceptions turned off a parse failure gives a discarded value, so one bad file is
        // reported and the others are still checked.
        Json doc = Json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            out.push_back(name + ": not valid JSON");
            continue;
        }
        // Builds the field's path on the way down: members are joined with dots and array elements
        // add their index, as in poolsSettings[1].Original. Numbers, booleans and nulls are passed
        // over.
        std::function<void(const Json&, const std::string&)> walk = [&](const Json& v, const std::string& at) {
            if (v.is_object()) {
                for (const auto& [k, x] : v.items()) walk(x, at.empty() ? k : at + "." + k);
            } else if (v.is_array()) {
                for (std::size_t i = 0; i < v.size(); ++i) walk(v[i], at + "[" + std::to_string(i) + "]");
            } else if (v.is_string()) {
                const std::string s = v.get<std::string>();
                const auto slash = s.find('/');
                // Ordinary text with a slash in it is left alone unless the part before the slash
                // is one of the collected folders.
                if (slash == std::string::npos || !folders.count(s.substr(0, slash))) return;
                if (!AssetExists(root, s)) out.push_back(name + ": " + at + ": names \"" + s + "\", which is not an asset");
            }
        };
        walk(doc, "");
    }
    return out;
}

std::vector<std::string> CheckLocation(int number) {
    const std::string path = "Locations/Location " + std::to_string(number);
    const std::string file = path + ".json";
    std::vector<std::string> out;
    auto t = Engine::Resources::Load<Engine::Template>(path);
    if (!t.ok()) return {file + ": " + t.error};
    // A builder that refuses its args logs and builds nothing on that object.
    QuilloTest::LogCapture logs;
    // The log capture has to exist before this call, because the builders' errors are picked up
    // from the log and not from the return value.
    Engine::GameObject* root = Engine::Instantiate(*t.value);
    for (const auto& l : logs.lines())
        if (l.level == Engine::LogLevel::Error) out.push_back(l.text);
    if (!root) return {file + ": instantiated nothing"};
    Engine::Transform* top = root->transform();

    int platforms = 0;
    // Looks at every descendant, so a platform is found at any depth and not only directly under
    // the location.
    for (Engine::Transform* p : Below(top)) {
        if (!p->gameObject()->GetComponent<Game::Locations::PlatformManager>()) continue;
        ++platforms;
        bool pathPoint = false;
        for (Engine::Transform* c : Below(p)) pathPoint = pathPoint || c->gameObject()->GetComponent<Game::Locations::PathPoint>();
        if (!pathPoint) out.push_back(file + ": " + p->gameObject()->name() + ": a platform without a path point");
    }
    if (platforms < 2) out.push_back(file + ": " + std::to_string(platforms) + " platforms; a location needs at least two");

    auto* solution = root->GetComponent<Game::Solution::LevelSolution>();
    if (!solution) {
        out.push_back(file + ": LevelSolution: missing");
    } else {
        // Check() answers with text, and an empty string is a pass. The fight points below are
        // examined whatever it says.
        if (const std::string c = solution->Check(); !c.empty()) out.push_back(file + ": LevelSolution: " + c);
        for (std::size_t f = 0; f < solution->fightPoints.size(); ++f) {
            const auto& fight = solution->fightPoints[f];
            const std::string at = "LevelSolution.fightPoints[" + std::to_string(f) + "]";
            // Paths in a solution start below the location's own transform, so they begin with a
            // platform's name and not with the location's.
            Engine::Transform* point = top->Find(fight.fightPoint);
            auto* pp = point ? point->gameObject()->GetComponent<Game::Locations::PathPoint>() : nullptr;
            // A path that leads nowhere, an object without a PathPoint and a PathPoint of another
            // type all end in this one message.
            if (!pp || pp->pathPointType != Game::Locations::PathPointType::Enemies)
                out.push_back(file + ": " + at + ".fightPoint: \"" + fight.fightPoint + "\" is not an Enemies path point");
            for (std::size_t i = 0; i < fight.pairs.size(); ++i)
                for (std::size_t j = 0; j < fight.pairs[i].size(); ++j)
                    if (!FindTap(top, fight.pairs[i][j]))
                        out.push_back(file + ": " + at + ".pairs[" + std::to_string(i) + "][" + std::to_string(j) + "]: \"" +
                                      fight.pairs[i][j] + "\" is not in the location");
        }
    }
    // The world is shared and callers check many locations in a row, so the objects are removed
    // now instead of piling up.
    Engine::World::Current().DestroyImmediate(root);
    return out;
}

std::vector<std::string> CheckLocationsAfterEndGame(int authoredLocations) {
    const std::string file = "LocationsAfterEndGame.json";
    static constexpr std::string_view kJson[] = {".json"};
    auto where = Engine::Resources::Locate("LocationsAfterEndGame", kJson);
    if (!where.ok()) return {file + ": " + where.error};
    auto text = Engine::Resources::ReadText(where.value);
    if (!text.ok()) return {file + ": " + text.error};
    const Json doc = Json::parse(text.value, nullptr, false);
    // The key has to be known to exist before doc[...] is used, since looking up a missing key in
    // a const document is undefined behaviour.
    if (doc.is_discarded() || !doc.contains("locationsAfterEndGame") || !doc["locationsAfterEndGame"].is_array())
        return {file + ": locationsAfterEndGame: expected a list of location numbers"};
    const Json& list = doc["locationsAfterEndGame"];
    std::vector<std::string> out;
    // A wrong length does not end the check; the entries present are still examined one by one.
    if (list.size() != 30) out.push_back(file + ": locationsAfterEndGame: " + std::to_string(list.size()) + " entries, not 30");
    std::set<int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = file + ": locationsAfterEndGame[" + std::to_string(i) + "]: ";
        if (!list[i].is_number_integer()) {
            out.push_back(at + "expected a location number");
            continue;
        }
        const int n = list[i].get<int>();
        // The range test comes first, so a number out of range is reported without an attempt to
        // load it.
        if (n < 1 || n > authoredLocations) out.push_back(at + std::to_string(n) + " is not a location from 1 to " + std::to_string(authoredLocations));
        else if (!Engine::Resources::Load<Engine::Template>("Locations/Location " + std::to_string(n)).ok())
            out.push_back(at + "\"Locations/Location " + std::to_string(n) + "\" does not load");
        // insert() gives false for a number already in the set, so in [1, 2, 1] the third entry is
        // reported and the first is not.
        if (!seen.insert(n).second) out.push_back(at + std::to_string(n) + " is named twice");
    }
    return out;
}

}  // namespace QuilloTest::Content
