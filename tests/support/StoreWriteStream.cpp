/*
 * Makes up a random stream of preference steps (single writes, batches, checkpoints) and gives two
 * ways to carry out each one. Run performs a step on the real store, while Apply performs it on a
 * plain map that serves as the expected content. Read turns the store into the same kind of map,
 * so the two can be compared, and the Describe functions put steps and contents into words. All
 * choices draw from random_ in sequence, so adding or reordering a draw changes every step after
 * it.
 */
#include "tests/support/StoreWriteStream.h"

#include "engine/platform/PlatformService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceBatch.h"

#include <array>
#include <fmt/format.h>
#include <limits>

namespace kill_tests {

namespace {

// Few keys, so later steps overwrite earlier ones; the "Either" keys change kind now and then.
constexpr std::array<const char*, 4> kIntKeys{"soundpref", "SelectedLevel", "TotalLevelsUnlocked", "Cash"};
constexpr std::array<const char*, 3> kFloatKeys{"MusicVolume", "BestLapSeconds", "DriftScore"};
constexpr std::array<const char*, 3> kTextKeys{"ModeUnlockTime", "PlayerName", "LastRoute"};
constexpr std::array<const char*, 2> kEitherKeys{"Either0", "Either1"};
// Cars are numbered 0 to 6; car 0 is always owned, so purchases pick from 1 to 6.
constexpr int kCars = 7;

// A write without a value is a deletion. The flag chooses between the static PlayerPrefs calls and
// the store's own, so both routes get exercised with the same data. Floats arrive here already
// formatted and take the text branch.
void WriteOne(PreferenceStore& store, bool throughPlayerPrefs, const StoreWriteStream::Write& write) {
    if (!write.value) {
        throughPlayerPrefs ? PlayerPrefs::DeleteKey(write.key) : store.DeleteKey(write.key);
    } else if (const int* number = std::get_if<int>(&*write.value)) {
        throughPlayerPrefs ? PlayerPrefs::SetInt(write.key, *number) : store.SetInt(write.key, *number);
    } else {
        const std::string& text = std::get<std::string>(*write.value);
        throughPlayerPrefs ? PlayerPrefs::SetString(write.key, text) : store.SetString(write.key, text);
    }
}

// Texts are quoted, so the number 5 and the text "5" look different in a failure message. The
// limit counts bytes, so a text of 41 bytes shows its first 40 and its size.
std::string Show(const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    const std::string& text = std::get<std::string>(value);
    return text.size() <= 40 ? fmt::format("\"{}\"", text)
                             : fmt::format("\"{}...\" ({} bytes)", text.substr(0, 40), text.size());
}

} // namespace

// Both ends are included: Pick(0, 9) has ten outcomes.
int StoreWriteStream::Pick(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

// The upper bound is inclusive, hence N - 1; an empty array would make it wrap around.
template <std::size_t N>
const char* StoreWriteStream::Any(const std::array<const char*, N>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random_)];
}

std::string StoreWriteStream::RandomText() {
    // Quotes, a comment mark and multi-byte characters exercise escaping and byte lengths. No
    // pieces at all gives an empty text, which is still a stored value and not a deletion.
    static constexpr std::array<const char*, 6> kPieces{"1,0,1", " dune ", "\"quoted\"", "ä€漢", "'; --", ""};
    std::string text;
    // Now and then a text longer than a page, so a write spans several pages of the log.
    const int pieces = Pick(0, 9) == 0 ? Pick(700, 1500) : Pick(0, 6);
    for (int i = 0; i < pieces; ++i) {
        text += Any(kPieces);
    }
    return text;
}

StoreWriteStream::Write StoreWriteStream::RandomWrite() {
    // Out of ten draws, three write an int, two a float, two a text and two an "Either" key, and
    // one deletes.
    switch (Pick(0, 9)) {
    case 0:
    case 1:
    case 2:
        return {Any(kIntKeys),
                Pick(0, 3) == 0 ? std::uniform_int_distribution<int>(std::numeric_limits<int>::min(),
                                                                     std::numeric_limits<int>::max())(random_)
                                : Pick(-5, 5000)};
    case 3:
    case 4: {
        const float value = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random_);
        // The value is stored as text, so what is compared later is the exact string and no float
        // rounding comes into it.
        return {Any(kFloatKeys), fmt::format("{}", value)};
    }
    case 5:
    case 6:
        return {Any(kTextKeys), RandomText()};
    case 7:
    case 8: {
        const char* key = Any(kEitherKeys);
        return Pick(0, 1) == 0 ? Write{key, Pick(0, 100)} : Write{key, RandomText()};
    }
    default: {
        const int group = Pick(0, 3);
        // Groups 2 and 3 both fall to the "Either" keys, so they take half of the deletions. The
        // key may well be absent at that moment; Apply's erase then changes nothing.
        const char* key = group == 0 ? Any(kIntKeys) : group == 1 ? Any(kTextKeys) : Any(kEitherKeys);
        return {key, std::nullopt};
    }
    }
}

// The garage's purchase: the payment, the ownership list and the choice's two keys.
std::vector<StoreWriteStream::Write> StoreWriteStream::Purchase() {
    const int car = Pick(1, kCars - 1);
    std::string owned = "1";
    for (int i = 1; i < kCars; ++i) {
        // The bought car is always marked, and each other car has a one in three chance. Buying
        // car 3 with no other hit gives "1,0,0,1,0,0,0".
        owned += i == car || Pick(0, 2) == 0 ? ",1" : ",0";
    }
    // No other step in the stream touches these four keys, and the last two always carry the same
    // number, so differing values would mean that a purchase was stored only in part.
    return {{"CashAmount", Pick(0, 100'000)},
            {"CarsPurchasedData", owned},
            {"SelectedCar", car},
            {"lastCarSelectedIndex", car}};
}

StoreWriteStream::Step StoreWriteStream::Next() {
    Step step;
    step.throughPlayerPrefs = Pick(0, 3) != 0;
    // Of twenty draws, one is a checkpoint, four are purchases, two are batches of random writes
    // and thirteen are single writes.
    const int kind = Pick(0, 19);
    if (kind == 0) {
        step.kind = Step::Kind::Checkpoint;
    } else if (kind <= 4) {
        step.kind = Step::Kind::Batch;
        step.writes = Purchase();
    } else if (kind <= 6) {
        step.kind = Step::Kind::Batch;
        const int count = Pick(2, 6);
        for (int i = 0; i < count; ++i) {
            step.writes.push_back(RandomWrite());
        }
        // Starting from 1 to count - 1 leaves at least one write on each side of the split; 0
        // means no nesting. With four writes and a start of 2, writes 0 and 1 go to the outer
        // batch and 2 and 3 to the inner one.
        step.nestedFrom = Pick(0, 1) == 0 ? static_cast<std::size_t>(Pick(1, count - 1)) : 0;
    } else {
        step.writes.push_back(RandomWrite());
    }
    return step;
}

// Works on its own copy, so a caller can keep the content from before the step beside the one
// after it. Writes apply in order, so the last one to a key wins, and a checkpoint, having no
// writes, changes nothing.
StoreContent StoreWriteStream::Apply(StoreContent content, const Step& step) {
    for (const Write& write : step.writes) {
        if (write.value) {
            content[write.key] = *write.value;
        } else {
            content.erase(write.key);
        }
    }
    return content;
}

void StoreWriteStream::Run(const Step& step) {
    PreferenceStore& store = PlatformService::Get().prefs();
    if (step.kind == Step::Kind::Checkpoint) {
        store.Checkpoint();
        return;
    }
    if (step.kind == Step::Kind::Single) {
        WriteOne(store, step.throughPlayerPrefs, step.writes.front());
        return;
    }
    // Lives until the function returns, so it encloses every write below, including those of the
    // inner batch.
    PreferenceBatch batch(store);
    for (std::size_t i = 0; i < step.writes.size(); ++i) {
        if (step.nestedFrom != 0 && i == step.nestedFrom) {
            PreferenceBatch inner(store);
            // Shares i with the outer loop and uses up the remaining writes; the inner batch then
            // ends before the outer one.
            for (; i < step.writes.size(); ++i) {
                WriteOne(store, step.throughPlayerPrefs, step.writes[i]);
            }
            break;
        }
        WriteOne(store, step.throughPlayerPrefs, step.writes[i]);
    }
}

StoreContent StoreWriteStream::Read(const PreferenceStore& store) {
    StoreContent content;
    for (const PreferenceStore::Entry& entry : store.Entries()) {
        // Keeps the kind as well as the value, so an int stored as text by mistake would not
        // compare equal.
        content[entry.key] = entry.isInt ? StoredValue(entry.intValue) : StoredValue(entry.text);
    }
    return content;
}

std::string StoreWriteStream::Describe(const Step& step) {
    if (step.kind == Step::Kind::Checkpoint) {
        return "a checkpoint";
    }
    std::string text = step.kind == Step::Kind::Batch ? "a batch of" : "a write of";
    for (const Write& write : step.writes) {
        text += " " + write.key + "=" + (write.value ? Show(*write.value) : "(deleted)");
    }
    return text;
}

std::string StoreWriteStream::Describe(const StoreContent& content) {
    std::string text = "{";
    for (const auto& [key, value] : content) {
        // A size of 1 means that only the opening brace is there, so the first entry gets no
        // comma: {Cash=5, PlayerName="x"}.
        text += (text.size() > 1 ? ", " : "") + key + "=" + Show(value);
    }
    return text + "}";
}

} // namespace kill_tests
