// ContentPlan.cpp: generic plans and plan files.
#include "ContentPlan.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "shell/Json.h"

namespace LevelTools {

// Makes the plan that the generator walks, either numbered packs from three counts or the contents
// of a JSON file. ReadPlanFile checks from the outside in and stops at the first problem with a
// line naming the file and the entry. Top-level settings other than the packs are optional and
// keep ContentPlan's defaults when absent or of another type. Slug both makes names fit for files
// and serves as the test for a valid plan name.
int ContentPlan::TotalLevels() const {
    int n = 0;
    for (const auto& p : packs) n += static_cast<int>(p.categories.size()) * levelsPerCategory;
    return n;
}

namespace {

// Soft, fairly saturated colour at hue h (0..1): strong enough for the wheel and the board
// backgrounds, light enough for white letters on top.
PlanColor HueColor(double h) {
    // Standard HSV conversion with fixed saturation and brightness: v is the strongest channel, p
    // = 0.36 the weakest, while q falls and t rises within a sixth of the wheel. Hue 0.33 gives i
    // = 1 and f = 0.98, so the colour is {0.369, 0.8, 0.36}, a green.
    const double s = 0.55, v = 0.80;
    const double i = std::floor(h * 6);
    const double f = h * 6 - i;
    const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace

ContentPlan GenericPlan(int packs, int categoriesPerPack, int levelsPerCategory) {
    ContentPlan plan;
    plan.levelsPerCategory = levelsPerCategory;
    int g = 0;
    for (int p = 0; p < packs; ++p) {
        PackPlan pack;
        pack.packName = "Pack " + std::to_string(p + 1);
        // Steps of the golden ratio keep neighbouring packs far apart in hue however many there
        // are: 0.33, 0.948, 0.566 and so on. fmod brings the sum back below 1.
        pack.color = HueColor(std::fmod(0.33 + 0.618034 * p, 1.0));
        // g carries on from pack to pack: with three categories each, the first pack pays 20, 25
        // and 30 and the second starts at 35.
        for (int c = 0; c < categoriesPerPack; ++c, ++g) {
            pack.categories.push_back({"Category " + std::to_string(c + 1), 20 + 5 * g});
        }
        plan.packs.push_back(std::move(pack));
    }
    return plan;
}

PlanResult ReadPlanFile(const std::filesystem::path& file) {
    PlanResult result;
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = name + ": cannot read the plan file";
        return result;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = Orlune::Json::Parse(text);
    if (!parsed.ok) {
        result.error = name + ": not valid JSON: " + parsed.error;
        return result;
    }
    const auto& root = parsed.value;
    // Returns a copy of the result with ok still false. Its plan may already be partly filled, so
    // callers must look at ok first.
    auto fail = [&](const std::string& entry, const std::string& message) {
        result.error = name + ": " + entry + ": " + message;
        return result;
    };
    if (!root.IsObject()) return fail("plan", "must be a JSON object");
    ContentPlan& plan = result.plan;
    if (root["name"].IsString()) plan.name = root["name"].AsString();
    if (root["language"].IsString()) plan.language = root["language"].AsString();
    if (root["idPrefix"].IsString()) plan.idPrefix = root["idPrefix"].AsString();
    if (root["seed"].IsNumber()) plan.seed = static_cast<uint64_t>(root["seed"].AsDouble());
    if (root["levelsPerCategory"].IsNumber())
        plan.levelsPerCategory = root["levelsPerCategory"].AsInt();
    // A valid name is one that Slug leaves alone: "my-pack" passes, while "My Pack", "a--b" and
    // "-a" come back changed and are refused. The empty name also equals its slug and needs its
    // own test.
    if (Slug(plan.name) != plan.name || plan.name.empty()) {
        return fail("name", "must be lower-case letters, digits and '-'");
    }
    if (!root["packs"].IsArray() || root["packs"].Count() == 0) {
        return fail("packs", "must be a non-empty array");
    }
    for (size_t i = 0; i < root["packs"].Count(); ++i) {
        const auto& p = root["packs"][i];
        const std::string entry = "packs[" + std::to_string(i) + "]";
        PackPlan pack;
        pack.packName = p["packName"].AsString();
        // A present but empty name is refused as well, with the same message.
        if (pack.packName.empty()) return fail(entry, "packName is missing");
        const auto& c = p["color"];
        if (!c.IsArray() || (c.Count() != 3 && c.Count() != 4)) {
            return fail(entry + " \"" + pack.packName + "\"",
                        "color must be [red, green, blue(, alpha)]");
        }
        // Alpha may be left out and is then 1, fully opaque.
        pack.color = {c[0].AsDouble(), c[1].AsDouble(), c[2].AsDouble(),
                      c.Count() == 4 ? c[3].AsDouble() : 1.0};
        const auto& cats = p["categories"];
        if (!cats.IsArray() || cats.Count() == 0) {
            return fail(entry + " \"" + pack.packName + "\"",
                        "categories must be a non-empty array");
        }
        for (size_t j = 0; j < cats.Count(); ++j) {
            CategoryPlan cat{cats[j]["displayName"].AsString(), cats[j]["coinsAwarded"].AsInt()};
            if (cat.displayName.empty()) {
                return fail(entry + " > categories[" + std::to_string(j) + "]",
                            "displayName is missing");
            }
            pack.categories.push_back(std::move(cat));
        }
        // Added only once its colour and all its categories have passed.
        plan.packs.push_back(std::move(pack));
    }
    result.ok = true;
    return result;
}

// Turns "Deep  Sea!" into "deep-sea". Each run of other characters gives one dash, and none is
// left at either end. The result is empty when nothing can be kept, which callers have to handle.
std::string Slug(const std::string& name) {
    std::string out;
    for (char ch : name) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        // Plain ASCII ranges, so the result does not depend on the locale; the bytes of an
        // accented letter count as other characters.
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (keep) {
            out += ch;
        } else if (!out.empty() && out.back() != '-') {
            // Reached only after a kept character, which rules out leading and double dashes.
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

}  // namespace LevelTools
