/*
 * Plays the game headless from the menu through catches, day ends and game overs, and gathers
 * counts, log lines and faults into a report. Each turn of the loop in run() feeds input for the
 * current phase, steps the engine one frame, reads the log and the markers, and then lets
 * observe() decide from the new state whether the phase changes. A game goes from the menu through
 * starting and proving to playing; a catch leads either back to proving for a new day or through
 * the game over to the menu. Phases share phaseTime_, which enter() resets, so time limits count
 * from the last change of phase.
 */
#include "house_soak/SoakRun.h"

#include "app/GameSetup.h"
#include "enemies/HouseEnemyAI.h"
#include "enemies/ObjectNoise.h"
#include "game_flow/EndDay.h"
#include "game_flow/GameOverScene.h"
#include "game_flow/StoredKeys.h"
#include "house_soak/Wanderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenElement.h"
#include "player/LexFirstPersonController.h"
#include "player/playerCaught.h"
#include "support/SceneQueries.h"

#include <cstring>
#include <glm/geometric.hpp>
#include <optional>
#include <sstream>
#include <utility>

namespace creak::test {

namespace {

constexpr float kFrame = 0.02f;
constexpr float kMenuWait = 1;       // the menu shows this long before Play is pressed
constexpr float kSceneWithin = 5;    // Play loads the house within this
constexpr float kControlWithin = 15; // a new game hands the player control within this
constexpr float kNewDayWithin = 25;  // longest catch wait + day end + new day, with room
constexpr float kMenuWithin = 60;    // a catch to the menu through the longest ending
constexpr float kProveTime = 0.75f;  // each day begins with a short walk forward
// Walking into the bars of the cage, where a day may begin, still moves him a little.
constexpr float kProveDistance = 0.1f;
constexpr float kSpotDistance = 1.5f;    // an enemy this near its day-end spot stands on it
constexpr std::size_t kMaxLogLines = 20; // distinct lines kept of each kind
constexpr std::size_t kMaxFaults = 50;
// Begin and end of the Play touch must use the same finger id, or the press would never be let go.
constexpr int kClickFinger = 90;
constexpr long kDigestEvery = 25;
constexpr long kDescribeEvery = 500; // frames between descriptions of the house in a trace

const char* const kMenu = "Menu";
const char* const kHouse = "Scene";

// The first raised take flag, in the order the caught scenes take them.
const char* raisedTakeFlag(const playerCaught& c) {
    const std::pair<const char*, bool> flags[] = {
        {"bobTakePlayer", c.bobTakePlayer},
        {"buckTakePlayer", c.buckTakePlayer},
        {"playerFallDead", c.playerFallDead},
        {"playerFallDamageDead", c.playerFallDamageDead},
        {"skalbaggeTakePlayer", c.skalbaggeTakePlayer},
        {"explodingPlayer", c.explodingPlayer},
        {"ghostellaTakePlayer", c.ghostellaTakePlayer},
        {"hexalaTakePlayer", c.hexalaTakePlayer},
        {"granpaTakePlayer", c.granpaTakePlayer},
    };
    for (const auto& [name, raised] : flags)
        if (raised) return name;
    return nullptr;
}

class Soak {
  public:
    // The stored keys are written before the menu loads, so whatever reads them from then on finds
    // these values. Logging stays quiet until the destructor turns it back on.
    explicit Soak(const SoakOptions& options)
        : options_(options), engine_(config(options)), wanderer_(options.seed) {
        log::setQuiet(true);
        setUpGame(engine_);
        Settings& s = engine_.settings();
        // What the menu's options leave stored: the difficulty, the guests, no intro.
        write(s, keys::DiffData, difficulty::Normal);
        write(s, keys::haveGuests, options.guests);
        write(s, keys::introOnOff, 1);
        engine_.loadScene(kMenu);
    }
    ~Soak() { log::setQuiet(false); }

    // With days = 1, the catch that ends the day brings dayEnds to 1 but the phase to Proving, so
    // the loop goes on until Playing and the new day's first walk is still checked. A maxFrames of
    // 0 means no frame limit, and a stopping fault ends the loop at once.
    SoakReport run() {
        // After the last day end, until the player walks again in a new day or game.
        while (!stopped_ && (report_.dayEnds < options_.days || phase_ != Phase::Playing) &&
               (options_.maxFrames == 0 || report_.frames < options_.maxFrames)) {
            const int noises = wanderer_.noisesRaised();
            feedInput();
            if (wanderer_.noisesRaised() != noises)
                trace("noise " + std::to_string(wanderer_.noisesRaised()));
            engine_.frame(kFrame);
            ++report_.frames;
            phaseTime_ += kFrame;
            // The touch begun in feedInput() is held for exactly one engine frame and lifted here.
            if (click_) {
                engine_.input().touchEnd(kClickFinger);
                click_ = false;
            }
            collectLog();
            if (Scene* scene = engine_.scene(); scene && scene->name() == kHouse) {
                countMarkers(*scene);
                if (report_.frames % kDigestEvery == 0) digest(*scene);
                if (report_.frames % kDescribeEvery == 0) trace(describe());
            }
            // Comes last, so the phase is judged on the state this frame left behind, and the next
            // feedInput() already acts on the new phase.
            observe();
        }
        report_.noises = wanderer_.noisesRaised();
        return report_;
    }

  private:
    enum class Phase { Menu, Starting, Proving, Playing, Caught, GameOver };

    // The names are indexed by the enumerator's value, so a new Phase needs its name at the same
    // position.
    static const char* phaseName(Phase p) {
        const char* names[] = {"menu", "starting", "proving", "playing", "caught", "game over"};
        return names[static_cast<int>(p)];
    }

    // Static because it runs in the constructor's initializer list, before the engine it
    // configures exists.
    static EngineConfig config(const SoakOptions& options) {
        EngineConfig c;
        c.headless = true;
        c.seed = options.seed;
        return c;
    }

    void trace(const std::string& what) {
        if (options_.trace)
            *options_.trace << "frame " << report_.frames << ": " << what << std::endl;
    }

    // The trace comes before the reset, so the time printed is what was spent in the phase being
    // left, next to the name of the one being entered. A scene must be loaded, since its objects
    // are counted.
    void enter(Phase phase) {
        trace(std::string(phaseName(phase)) + " after " + std::to_string(phaseTime_) + " s, " +
              std::to_string(scene().objects().size()) + " objects");
        phase_ = phase;
        phaseTime_ = 0;
        wanderer_.release(engine_);
    }

    // Past kMaxFaults the text is dropped, but a stopping fault still ends the run.
    void fault(const std::string& what, bool stop) {
        if (report_.faults.size() < kMaxFaults)
            report_.faults.push_back("frame " + std::to_string(report_.frames) + ": " + what);
        if (stop) stopped_ = true;
    }

    Scene& scene() { return *engine_.scene(); }
    Object* player() { return findAny(scene(), "Player"); }
    template <class T> T* onPlayer() {
        Object* p = player();
        return p ? p->get<T>() : nullptr;
    }
    template <class T> T* onController() {
        Object* g = findAny(scene(), "GameController");
        return g ? g->get<T>() : nullptr;
    }

    void feedInput() {
        Input& in = engine_.input();
        switch (phase_) {
        case Phase::Menu:
            if (phaseTime_ >= kMenuWait && !clicked_) pressPlay();
            break;
        case Phase::Proving:
            in.setExternalAxis(Input::kVertical, 1);
            break;
        case Phase::Playing:
            // phaseTime_ restarts when Playing begins, so an eagerAfter of 10 means ten seconds
            // after the proving walk, not after the player got control.
            wanderer_.drive(engine_, kFrame, phaseTime_ > options_.eagerAfter);
            break;
        default:
            break;
        }
    }

    // Touches the middle of the first component of the button that yields a screen rectangle.
    // Without such a rectangle the run cannot get any further, so it stops.
    void pressPlay() {
        std::optional<ScreenRect> rect;
        if (Object* button = findAny(scene(), "StartButton"))
            for (const auto& c : button->components())
                if (auto* e = dynamic_cast<const ScreenElement*>(c.get()))
                    if ((rect = e->screenRect())) break;
        if (!rect) return fault("the menu shows no Play button", true);
        engine_.input().touchBegin(kClickFinger, rect->at(0.5f, 0.5f));
        click_ = clicked_ = true;
    }

    // Sorts each line by its prefix into errors, warnings and the rest. Clearing the capture
    // afterwards keeps a line from being read again on the next frame.
    void collectLog() {
        for (const std::string& line : log_.lines()) {
            auto& lines = line.rfind("error: ", 0) == 0     ? report_.errorLines
                          : line.rfind("warning: ", 0) == 0 ? report_.warningLines
                                                            : report_.otherLines;
            // The limit is per kind, so a flood of warnings cannot push out the errors.
            if (lines.size() < kMaxLogLines) lines.insert(line);
        }
        log_.clear();
    }

    // Counts live markers by object name, separately for each kind: one object noise and one
    // Grandpa marker together still give a maximum of 1.
    void countMarkers(Scene& s) {
        int live[2] = {0, 0};
        Object* seen[2] = {nullptr, nullptr};
        const MarkerKind kinds[2] = {MarkerKind::ObjectNoise, MarkerKind::Grandpa};
        for (const auto& o : s.objects())
            for (int k = 0; k < 2; ++k)
                if (o->name() == markerNames(kinds[k]).live) {
                    ++live[k];
                    seen[k] = o.get();
                }
        for (int k = 0; k < 2; ++k) {
            report_.maxLiveMarkers = std::max(report_.maxLiveMarkers, live[k]);
            // Reported on every frame the duplicate lives, without stopping the run, so a lasting
            // one soon fills the fault list.
            if (live[k] > 1)
                fault(std::to_string(live[k]) + " live \"" +
                          std::string(markerNames(kinds[k]).live) + "\" markers",
                      false);
            // A marker counts as new only when it is another object than the last one seen of its
            // kind: one that lives for 100 frames adds 1, and its successor adds another.
            if (seen[k] && lastMarker_[k].get() != seen[k]) {
                ++report_.markers;
                lastMarker_[k] = seen[k]->ref();
            }
        }
    }

    // Folds the raw bits of the positions into a running hash, so even a difference in the last
    // bit of one coordinate changes it. The result depends on order, which the fixed list of names
    // keeps the same between runs; characters that are not found are skipped. The unsigned product
    // wraps on overflow.
    void digest(Scene& s) {
        auto mix = [this](float v) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            report_.digest = (report_.digest ^ bits) * 1099511628211ull;
        };
        for (const char* name : {"Player", "Bob", "Buck", "Hexala", "Grandpa"})
            if (Object* o = findAny(s, name))
                for (int i = 0; i < 3; ++i)
                    mix(o->transform().position()[i]);
    }

    // Makes at most one change of phase per frame. Each waiting phase has a time limit whose fault
    // stops the run, so a game that hangs ends in a report instead of an endless loop.
    void observe() {
        const std::string& name = scene().name();
        switch (phase_) {
        case Phase::Menu:
            if (name == kHouse) {
                ++report_.games;
                clicked_ = false;
                enter(Phase::Starting);
            } else if (clicked_ && phaseTime_ > kMenuWait + kSceneWithin) {
                fault("Play did not load the house", true);
            }
            break;
        case Phase::Starting:
            if (controllable()) {
                ++report_.days;
                startProving();
                // Only the first game gets the chosen health; a game begun after a game over keeps
                // what the game itself gives it. controllable() has just found the controller, so
                // the pointer is not null here.
                if (report_.games == 1)
                    onPlayer<LexFirstPersonController>()->Health = options_.firstGameHealth;
            } else if (phaseTime_ > kControlWithin) {
                fault("a new game gave the player no control", true);
            }
            break;
        case Phase::Proving:
            // Checked before the distance, so a player caught during the walk is not reported as
            // unable to move.
            if (caughtNow()) return beginCatch();
            // At 0.02 s a frame this is reached on the 38th frame, at about 0.76 s.
            if (phaseTime_ >= kProveTime) {
                // Straight-line distance from the start, not the length of the path walked.
                const float moved = glm::distance(player()->transform().position(), dayStart_);
                if (moved < kProveDistance)
                    fault("the player does not move at the start of the day (moved " +
                              std::to_string(moved) + "); " + describe(),
                          false);
                enter(Phase::Playing);
            }
            break;
        case Phase::Playing:
            if (caughtNow())
                beginCatch();
            else if (phaseTime_ > options_.dayLimit)
                fault("no catch in " + std::to_string(options_.dayLimit) + " s; " + describe(),
                      true);
            break;
        case Phase::Caught:
            watchCatch();
            break;
        case Phase::GameOver:
            if (name == kMenu) {
                // A game over is a day end too, but adds no day; the next game's start does that.
                // Two games with one day end that was a game over give 2 + 1 - 1 = 2 days.
                ++report_.gameOvers;
                ++report_.dayEnds;
                enter(Phase::Menu);
            } else if (catchTime_ + phaseTime_ > kMenuWithin) {
                fault("the game over did not go back to the menu", true);
            }
            break;
        }
    }

    // Every condition has to hold, as any one of them can keep the player from walking: a missing,
    // inactive or disabled controller, the caught flag, or a walking speed of zero.
    bool controllable() {
        auto* c = onPlayer<LexFirstPersonController>();
        return c && c->object().activeInHierarchy() && c->enabled() && !c->playerCaught &&
               c->walkingSpeed > 0;
    }

    void startProving() {
        // The start point is taken on the frame control arrives, before any forward input of the
        // proving walk.
        dayStart_ = player()->transform().position();
        enter(Phase::Proving);
    }

    // Besides answering, this refreshes takenBy_, which beginCatch() reads, so it must be called
    // first in the same frame. A raised take flag, a frozen player or a running day end each count
    // as a catch; only the first gives a name.
    bool caughtNow() {
        auto* caught = onPlayer<playerCaught>();
        auto* c = onPlayer<LexFirstPersonController>();
        auto* end = onController<EndDay>();
        takenBy_ = caught ? raisedTakeFlag(*caught) : nullptr;
        return takenBy_ || (c && c->playerCaught) || (end && end->enDayStart);
    }

    void beginCatch() {
        ++report_.catches;
        catchKind_ = takenBy_ ? takenBy_ : "frozen without a take flag";
        ++report_.takenBy[catchKind_];
        // Cleared for each catch, so that the day end of an earlier one cannot complete this one.
        sawDayEnd_ = false;
        enter(Phase::Caught);
    }

    // Waits for one of two outcomes, the game over being tested first. A new day needs the day end
    // to have been seen running and then finished, all take flags lowered and the player movable;
    // without the first condition, a moment of control before the day end starts would pass for a
    // new day.
    void watchCatch() {
        auto* end = onController<EndDay>();
        auto* over = onController<GameOverScene>();
        auto* c = onPlayer<LexFirstPersonController>();
        if (end && end->enDayStart) sawDayEnd_ = true;
        if (over && (over->gameOverScene != 0 ||
                     (over->GameOverText && over->GameOverText->activeInHierarchy()))) {
            if (c && c->Health > 0)
                fault("a game over with health " + std::to_string(c->Health), false);
            // Saved before enter() sets phaseTime_ back to zero.
            catchTime_ = phaseTime_;
            enter(Phase::GameOver);
            return;
        }
        auto* caught = onPlayer<playerCaught>();
        const bool flagsDown = caught && !raisedTakeFlag(*caught);
        if (sawDayEnd_ && end && !end->enDayStart && flagsDown && controllable()) {
            // controllable() was true, so the controller exists and c is not null.
            if (c->Health <= 0) fault("a new day with health " + std::to_string(c->Health), false);
            // Runs on the very frame control returns, before the enemies have had more time to
            // walk away from their spots.
            checkNewDay();
            ++report_.dayEnds;
            ++report_.days;
            startProving();
        } else if (phaseTime_ > kNewDayWithin) {
            // The message names each condition for a new day, which shows the one the catch got
            // stuck on.
            std::ostringstream what;
            what << "a catch (" << catchKind_ << ") did not end in a new day within "
                 << kNewDayWithin << " s: day end " << (sawDayEnd_ ? "seen" : "never started")
                 << ", take flags " << (flagsDown ? "down" : "up") << ", player "
                 << (controllable() ? "movable" : "not movable");
            fault(what.str(), true);
        }
    }

    // Where the player and the enemies are and what the enemies do, for a fault.
    std::string describe() {
        std::ostringstream out;
        auto at = [&out](const Object& o) {
            const glm::vec3 p = o.transform().position();
            out << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
        };
        for (const char* name : {"Player", "Bob", "Buck", "Hexala", "Grandpa"}) {
            Object* o = findAny(scene(), name);
            if (!o) continue;
            out << name << (o->activeInHierarchy() ? "" : " (inactive)");
            at(*o);
            if (auto* ai = o->get<HouseEnemyAI>())
                out << (ai->enabled() ? "" : " asleep") << (ai->huntPlayer ? " hunting" : "")
                    << (ai->hearObject ? " hearing" : "");
            out << "; ";
        }
        Object* triggers = findAny(scene(), "FirstDayStartTriggers");
        out << (triggers ? std::to_string(triggers->transform().children().size()) : "no")
            << " day-start triggers";
        // The day end's wake-up draw: 3 and 4 wake the player in the cage.
        if (auto* end = onController<EndDay>()) out << "; wake-up draw " << end->playerRandomSpawn;
        return out.str();
    }

    // The house as a new day wakes it: every enemy awake at its day-end spot, and no
    // noise marker of the day before left.
    void checkNewDay() {
        const std::pair<const char*, const char*> spots[] = {{"Bob", "BobStartPos1"},
                                                             {"Buck", "BuckStartPos1"},
                                                             {"Hexala", "hexalaStartPos1"},
                                                             {"Grandpa", "granpaStartPos1"}};
        for (const auto& [name, spotName] : spots) {
            Object* enemy = findAny(scene(), name);
            Object* spot = findAny(scene(), spotName);
            // Enemies that are missing or inactive in this game are passed over, not faulted.
            if (!enemy || !spot || !enemy->activeInHierarchy()) continue;
            if (auto* ai = enemy->get<HouseEnemyAI>(); ai && !ai->enabled())
                fault(std::string(name) + " asleep on a new day", false);
            const glm::vec3 d = enemy->transform().position() - spot->transform().position();
            // Height is left out: an offset of (1, 5, 1) measures about 1.41 and still passes the
            // limit of 1.5.
            if (glm::length(glm::vec2(d.x, d.z)) > kSpotDistance)
                fault(std::string(name) + " wakes away from " + spotName, false);
        }
        for (MarkerKind kind : {MarkerKind::ObjectNoise, MarkerKind::Grandpa}) {
            const std::string_view tag = markerNames(kind).tag;
            const auto left = scene().findAllWithTag(tag);
            if (left.empty()) continue;
            // Left-over markers are counted by tag and not faulted here; the tests decide which
            // tags must be absent. The numbers add up over all nights of the run.
            report_.leftOverNight[std::string(tag)] += static_cast<int>(left.size());
            trace("a \"" + std::string(tag) + "\" marker left over the night");
        }
    }

    SoakOptions options_;
    // Declared before the engine, so it is constructed first and destroyed after it.
    LogCapture log_;
    Engine engine_;
    Wanderer wanderer_;
    SoakReport report_;
    Phase phase_ = Phase::Menu;
    float phaseTime_ = 0;
    float catchTime_ = 0;
    // clicked_ stays set until the house has loaded, so Play is pressed once per menu visit;
    // click_ lasts only for the frame the finger is down.
    bool clicked_ = false;
    bool click_ = false;
    bool stopped_ = false;
    bool sawDayEnd_ = false;
    // Points at a string literal from raisedTakeFlag(), so it stays valid after that call; null
    // when no flag is up.
    const char* takenBy_ = nullptr;
    std::string catchKind_;
    glm::vec3 dayStart_{0};
    // Indexed like the kinds array in countMarkers(): object noise first, then Grandpa.
    Ref<Object> lastMarker_[2];
};

} // namespace

// The first line is always there; the lines below it appear only for what the run recorded, with
// the faults at the end.
std::string SoakReport::summary() const {
    std::ostringstream out;
    out << games << " games, " << days << " days, " << dayEnds << " day ends, " << catches
        << " catches, " << gameOvers << " game overs, " << noises << " noises, " << markers
        << " markers (at most " << maxLiveMarkers << " live of a kind), " << frames << " frames\n";
    for (const auto& [flag, n] : takenBy)
        out << "  " << flag << ": " << n << "\n";
    for (const auto* lines : {&errorLines, &warningLines, &otherLines})
        for (const std::string& line : *lines)
            out << "  logged " << line << "\n";
    for (const auto& [tag, n] : leftOverNight)
        out << "  \"" << tag << "\" markers left over a night: " << n << "\n";
    for (const std::string& f : faults)
        out << "  FAULT " << f << "\n";
    return out.str();
}

// Each call builds its own engine and wanderer from the options, so two runs share none of them.
// Logging is turned back on when the Soak is destroyed on return.
SoakReport runSoak(const SoakOptions& options) {
    Soak soak(options);
    return soak.run();
}

} // namespace creak::test
