/*
 * Plays out a lost game: it draws a scene number from 1 to 3, clears and stills the house, puts
 * the actors on their marks and runs a timed routine that ends at the main menu. StartGameOver
 * keeps a fixed order, with EverythingReady first, because that switches off agents and behaviours
 * before the staging methods move anyone. EverythingReady also starts the scene's routine, whose
 * opening wait leaves the staging time to finish. The guest and practice flags are read afresh
 * from the game controller by field name, so a scene relies on them holding still while it runs.
 */
#include "game_flow/GameOverScene.h"

#include "game_flow/EndDay.h"
#include "game_flow/HouseEnemy.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene_io/Contract.h"
#include "platform/ui/Image.h"
#include "player/handObjectMoves.h"

#include <initializer_list>

namespace creak {

namespace {

// The fade time given to crossFadeAlpha; it is far shorter than the 5 s wait in BackToMenu, so the
// screen is dark before the menu loads.
constexpr float kBlackScreenFade = 0.8f;
// A time scale: at 0.3, one scaled second takes about 3.3 real ones.
constexpr float kSlowMotion = 0.3f;
// Each colour channel is 91 / 255 = 0.35686275, with full alpha.
const Color kHexalaWeaponGrey{0.35686275f, 0.35686275f, 0.35686275f, 1};
const Color kGrandpaEyeGlow{1.2145599f, 1.2145599f, 1.2145599f, 0};

// The leftovers of the last day that a staged scene must not show.
constexpr std::initializer_list<const char*> kLeftovers{"HexalaRagdollShoot(Clone)",
                                                        "GranpaRagdollShoot(Clone)",
                                                        "BobParentPosionRagdoll(Clone)",
                                                        "BobParentRagdoll(Clone)",
                                                        "BuckParentRagdoll(Clone)",
                                                        "Anim_Scarab@Ragdoll(Clone)",
                                                        "Shotgun(Clone)",
                                                        "PlasmaGunLoaded(Clone)"};

// The small helpers below accept an empty reference and then do nothing, so the staging code can
// name an actor or prop that a scene lacks.
void setActive(const Ref<Object>& object, bool active) {
    if (object) object->setActive(active);
}

Animation* animationOf(const Ref<Object>& holder) {
    return holder ? holder->get<Animation>() : nullptr;
}

void crossFade(const Ref<Object>& holder, const char* clip) {
    if (Animation* anim = animationOf(holder)) anim->crossFade(clip);
}

// The speed is set on the clip after it starts, and a speed of 0 holds the clip at its first
// frame.
void play(const Ref<Object>& holder, const char* clip, float speed = 1) {
    if (Animation* anim = animationOf(holder)) {
        anim->play(clip);
        anim->setSpeed(clip, speed);
    }
}

// Takes position and rotation from the spot but leaves the object's scale alone; if either
// reference is empty the object stays where it is.
void placeAt(const Ref<Object>& object, const Ref<Object>& spot) {
    if (object && spot)
        object->transform().setPositionAndRotation(spot->transform().position(),
                                                   spot->transform().rotation());
}

// Sets both switches, the object's and its renderer's, since a body hidden through either one
// would stay out of sight.
void showBody(const Ref<Object>& body) {
    if (!body) return;
    body->setActive(true);
    if (auto* renderer = body->get<MeshRenderer>()) renderer->setEnabled(true);
}

// The fader is reached through its startFade field, so its component type need not be known here;
// true fades in and false fades out.
void fade(const Ref<Object>& fader, bool in) {
    peer::write(fader.get(), "startFade", in);
}

// The power component's material references are renderers, held directly or by their
// objects.
MeshRenderer* rendererIn(const Value& reference) {
    // A component of another type fails the cast and gives null, which the callers take as "no
    // such prop".
    if (const auto* c = reference.as<Ref<Component>>())
        return dynamic_cast<MeshRenderer*>(c->get());
    if (const auto* o = reference.as<Ref<Object>>())
        return *o ? (*o)->get<MeshRenderer>() : nullptr;
    return nullptr;
}

// Changes one material slot and skips a missing renderer, an index past the last slot or an empty
// slot. A null colour keeps the material's present one.
void giveLook(MeshRenderer* r, std::size_t index, std::string_view shader, const Color* color) {
    if (!r || index >= r->materials.size() || !r->materials[index]) return;
    r->materials[index]->setShader(shader);
    if (color) r->materials[index]->color = *color;
}

// Walks down by child index, one level for each entry, and gives null as soon as a level has too
// few children. An empty path gives the root itself. Indexes must be zero or more, because only
// the upper bound is checked.
Object* descendant(Object& root, std::initializer_list<int> path) {
    Transform* t = &root.transform();
    for (int i : path) {
        if (i >= static_cast<int>(t->childCount())) return nullptr;
        t = t->child(static_cast<std::size_t>(i));
    }
    return &t->object();
}

// Looks up the holder first and then the head beneath it, so a set without either yields null and
// the fill light is left as it was.
Object* playerHead(const Ref<Object>& set) {
    Transform* holder = set ? set->transform().find(GameOverScene::kHeadHolder) : nullptr;
    Transform* head = holder ? holder->find(GameOverScene::kHead) : nullptr;
    return head ? &head->object() : nullptr;
}

} // namespace

// --- Start ----------------------------------------------------------------------------

void GameOverScene::StartGameOver() {
    // Practice leaves here, before the controller's reset and the draw, so nothing in the house is
    // touched and only the caption and the timed return to the menu follow.
    if (practice()) {
        setActive(GameOverText, true);
        startRoutine(BackToMenu());
        return;
    }
    peer::call(GameController.get(), "reser");
    const int a = random().range(1, 9);
    // Integer division groups the draws in threes: 1 to 3 give scene 1, 4 to 6 give scene 2, and 7
    // upwards give scene 3. For a = 5, (5 - 1) / 3 = 1, plus 1 makes 2. The float field holds such
    // small whole numbers exactly, so the casts back to int lose nothing.
    gameOverScene = static_cast<float>((a - 1) / 3 + 1);
    // Has to come before the staging below: it switches off the navigation agents, which could
    // otherwise pull the actors away from the spots they are given.
    EverythingReady(static_cast<int>(gameOverScene));
    setActive(Bob, !practice());
    setActive(Buck, !practice());
    // Hexala and Grandpa take part only when the controller says there is a guest; Bob and Buck
    // need no such flag.
    setActive(Hexala, haveGuest() && !practice());
    setActive(Grandpa, haveGuest() && !practice());
    switch (static_cast<int>(gameOverScene)) {
    case 1:
        stageBackyard();
        break;
    case 2:
        stageCave();
        break;
    case 3:
        stagePlasma();
        break;
    default:
        break;
    }
}

// Only Buck and Grandpa get their marks here; Bob and Hexala are put on theirs by
// BackyardContinue, 9.4 s in.
void GameOverScene::stageBackyard() {
    setActive(Scene1, true);
    placeAt(Buck, BuckPosBackyard);
    placeAt(Grandpa, GrandpaPosBackyard);
}

void GameOverScene::stageCave() {
    setActive(Scene2, true);
    if (Object* head = playerHead(Scene2)) {
        // The fill light follows the player's head in this set, and the second child of its first
        // child is switched on as well. Both child counts are checked first, so a simpler light is
        // accepted.
        follow(head);
        if (fillLight && fillLight->transform().childCount() > 0) {
            Transform& first = *fillLight->transform().child(0);
            if (first.childCount() > 1) first.child(1)->object().setActive(true);
        }
    }
    placeAt(Bob, BobPosGrotta);
    placeAt(Buck, BuckPosGrotta);
    placeAt(Hexala, HexalaPosGrotta);
    placeAt(Grandpa, GrandpaPosGrotta);
    setActive(Skalbagge, true);
    setActive(SkalbaggeAnim, true);
    placeAt(Skalbagge, SkalbaggePos);
    peer::call(GameController.get(), "turnShaderLightOFF");
    // Comes last, so the looks it sets are the ones that stand if the controller's call above
    // touches the same materials.
    lightCaveProps();
}

// The cave has no light maps: the enemies' props get lit materials.
void GameOverScene::lightCaveProps() {
    // Looks the renderer up by the controller's field name; a value that is neither a component
    // nor an object becomes null, which giveLook skips.
    const auto prop = [this](const char* name) {
        return rendererIn(peer::read(GameController.get(), name));
    };
    const Color white = Color::white();
    MeshRenderer* teeth = prop("hexalaTeeth");
    giveLook(teeth, 0, shaders::kBumpedDiffuse, nullptr);
    giveLook(teeth, 1, shaders::kBumpedDiffuse, nullptr);
    for (const char* name : {"bobKlubba", "buckTaser", "grandpaWeapon", "grandpaWeaponBed"})
        giveLook(prop(name), 0, shaders::kDiffuse, &white);
    // The eyes keep their shader and only change colour; the empty check is needed because
    // material() is used without going through giveLook.
    if (MeshRenderer* eyes = prop("hexalaEyes"); eyes && !eyes->materials.empty())
        eyes->material().color = white;
    MeshRenderer* weapon = prop("hexalaWeapon");
    // The weapon has two slots with different looks: slot 1 becomes plain white, slot 0 a
    // transparent shader tinted grey.
    giveLook(weapon, 1, shaders::kDiffuse, &white);
    giveLook(weapon, 0, shaders::kTransparentDiffuse, &kHexalaWeaponGrey);
}

void GameOverScene::stagePlasma() {
    setActive(Scene3, true);
    if (Object* head = playerHead(Scene3)) follow(head);
    placeAt(Bob, BobPosPlasma);
    placeAt(Buck, BuckPosPlasma);
    placeAt(Hexala, HexalaPosPlasma);
    placeAt(Grandpa, GrandpaPosPlasma);
}

// --- Getting the house ready ----------------------------------------------------------

void GameOverScene::EverythingReady(int scene) {
    clearLeftovers();
    stillTheActors();
    switch (scene) {
    case 1:
        readyBackyard();
        break;
    case 3:
        readyPlasma();
        break;
    case 2:
        readyCave();
        break;
    default:
        break;
    }
}

void GameOverScene::clearLeftovers() {
    for (const char* name : kLeftovers)
        if (Object* o = scene().find(name)) scene().destroy(*o);
    // Doors are closed by the same EndDay component that closes them at day end, found on the game
    // controller; without one they stay as they are.
    if (auto* dayEnd = GameController ? GameController->get<EndDay>() : nullptr)
        dayEnd->CloseAllDoors();
    for (Object* trap : scene().findAllWithTag(EndDay::kPlacedBearTrapTag))
        scene().destroy(*trap);
}

void GameOverScene::stillTheActors() {
    // The look-at motors go off so that they do not turn the heads while the scene's clips play.
    for (const Ref<Object>& model : {BobAnim, BuckAnim, HexalaAnim, GrandpaAnim})
        houseEnemy::switchOffHeadMotor(model.get());
    for (const Ref<Object>& actor : {Bob, Buck})
        if (Component* b = houseEnemy::behaviour(actor.get())) b->setEnabled(false);
    // The beetle's behaviour is recognised by its healthCount field, not by type, much as the
    // enemies' behaviours are found by their catch flag.
    if (Component* beetle = peer::withField(Skalbagge.get(), "healthCount"))
        beetle->setEnabled(false);
    showBody(BobBody);
    showBody(BuckBody);
    // Without a guest the models and bodies of Hexala and Grandpa are left untouched.
    if (haveGuest()) {
        for (const Ref<Object>& actor : {Hexala, Grandpa})
            if (Component* b = houseEnemy::behaviour(actor.get())) b->setEnabled(false);
        showBody(HexalaBody);
        showBody(GrandpaBody);
        setActive(GrandpaAnim, true);
        setActive(HexalaAnim, true);
    }
    setActive(BobAnim, true);
    setActive(BuckAnim, true);
    // Covers all five actors whether or not there is a guest. An enabled agent steers its object,
    // so it must be off before placeAt moves that object.
    for (const Ref<Object>& actor : {Bob, Buck, Hexala, Grandpa, Skalbagge})
        houseEnemy::setAgentEnabled(actor.get(), false);
    if (auto* body = Skalbagge ? Skalbagge->get<CapsuleCollider>() : nullptr)
        body->setEnabled(true);
    setActive(music, true);
    play(grottaLucka, kHatchOpen, 0); // held closed until the cave scene opens it
    // Runs after the activations above, so anything listed in DisableObj ends up off even if this
    // method has just switched it on.
    for (const Ref<Object>& o : DisableObj)
        setActive(o, false);
}

void GameOverScene::readyBackyard() {
    setActive(Bob, false);
    setActive(Hexala, false);
    crossFade(BuckAnim, kIdle);
    crossFade(GrandpaAnim, kIdle);
    setActive(grillFire, true);
    // The two ambient sounds are set as a pair: the backyard scene fades its own in and the cave's
    // out, the cave scene does the reverse, and the plasma scene fades both out.
    fade(backyardSfx, true);
    fade(grottaSfx, false);
    play(shamePole, kShamePoleClose);
    play(grillLock, kGrillLockOpen);
    startRoutine(BackyardContinue());
}

void GameOverScene::readyPlasma() {
    // One flag picks the shooter: with a guest Hexala shoots and Bob idles, without one Bob
    // shoots. The two hand guns are switched by opposite values, so exactly one of them is turned
    // on.
    const bool hexalaShoots = haveGuest();
    crossFade(HexalaAnim, hexalaShoots ? kHexalaShoots : kIdle);
    crossFade(BobAnim, hexalaShoots ? kIdle : kBobShoots);
    setActive(plasmaGunHexalaHand, hexalaShoots);
    setActive(plasmaGunBobHand, !hexalaShoots);
    crossFade(BuckAnim, kIdle);
    crossFade(GrandpaAnim, kIdle);
    fade(backyardSfx, false);
    fade(grottaSfx, false);
    startRoutine(PlasmaContinue());
}

void GameOverScene::readyCave() {
    for (const Ref<Object>& model : {BobAnim, BuckAnim, HexalaAnim, GrandpaAnim})
        crossFade(model, kIdle);
    MeshRenderer* body = GrandpaBody ? GrandpaBody->get<MeshRenderer>() : nullptr;
    if (body && !body->materials.empty() && body->materials[0]) {
        Material& m = *body->materials[0];
        // Only these two shaders get the eye glow; a body with another shader keeps its material
        // unchanged.
        if (m.shaderName() == shaders::kDiffuse || m.shaderName() == shaders::kDiffuseEmission) {
            // The emission texture is replaced only when a file is named, while the emission
            // colour is set in either case.
            if (!eyeGlowDark.empty())
                m.setTexture(Material::kEmitTex, loadSharedImage(findAssetsFolder() / eyeGlowDark));
            m.setColor(Material::kEmitColor, kGrandpaEyeGlow);
        }
    }
    // Looked up directly because crossFade alone leaves the clip's speed as it was; the idle is
    // doubled in speed here.
    if (Animation* beetle = animationOf(SkalbaggeAnim)) {
        beetle->crossFade(kIdle);
        beetle->setSpeed(kIdle, 2);
    }
    fade(backyardSfx, false);
    fade(grottaSfx, true);
    startRoutine(GrottaContinue());
}

// --- Scene routines -------------------------------------------------------------------

Routine GameOverScene::BackyardContinue() {
    co_await seconds(9.4f);
    setActive(Bob, !practice());
    if (haveGuest()) setActive(Hexala, !practice());
    placeAt(Bob, BobPosBackyard);
    placeAt(Hexala, HexalaPosBackyard);
    crossFade(BobAnim, kBobHitsPlayer);
    co_await seconds(9);
    fadeToBlack();
    startRoutine(BackToMenu());
}

// Timeline, counting the waits: hatch and gears at 10 s, the beetle at 18 s, the fade at 20.5 s
// and the menu at 25.5 s.
Routine GameOverScene::GrottaContinue() {
    co_await seconds(10);
    // Starts the clip that stillTheActors left at speed 0, now at normal speed.
    play(grottaLucka, kHatchOpen, 1);
    setActive(luckaSound, true);
    play(gear1, kSmallGear);
    play(gear2, kBigGear);
    co_await seconds(8);
    // Two animations run together: one on the beetle's outer object for the advance, one on its
    // model for the walk cycle.
    crossFade(Skalbagge, kBeetleForward);
    if (Animation* beetle = animationOf(SkalbaggeAnim)) {
        beetle->crossFade(kBeetleWalk);
        beetle->setSpeed(kBeetleWalk, 2.5f);
    }
    if (Skalbagge && !skalbaggeSound.empty())
        playClipAtPoint(scene(), skalbaggeSound, Skalbagge->transform().position());
    co_await seconds(2.5f);
    fadeToBlack();
    // Started before the last half second, so the 5 s menu wait overlaps it; the beetle goes idle
    // at 21 s, after the 20.5 s fade has begun.
    startRoutine(BackToMenu());
    co_await seconds(0.5f);
    crossFade(SkalbaggeAnim, kIdle);
}

// Timeline, counting the waits: the shot at 9.2 s, the ragdoll at 9.6 s, slow motion from 9.8 s to
// 10.3 s, the fade at 13.3 s and the menu at 18.3 s.
Routine GameOverScene::PlasmaContinue() {
    co_await seconds(9.2f);
    // Read again rather than carried over from readyPlasma; the flag must not change in between,
    // or the sound and shot would come from the gun that is not shown.
    const bool hexalaShoots = haveGuest();
    setActive(hexalaShoots ? plasmaGunHexalaHandSound : plasmaGunBobHandSound, true);
    const Ref<Object>& shootPoint =
        hexalaShoots ? plasmaGunHexalaHandShootPoint : plasmaGunBobHandShootPoint;
    if (shootPoint) {
        const Transform& at = shootPoint->transform();
        for (const Ref<Object>& shot : {PlasmaGunMuzzle, PlasmaGunProjectile})
            if (shot) scene().instantiate(*shot, at.position(), at.rotation());
    }
    co_await seconds(0.4f);
    if (playerRagdollEND && playerRagdollSP) {
        Object& body =
            scene().instantiate(*playerRagdollEND, playerRagdollSP->transform().position(),
                                playerRagdollSP->transform().rotation());
        // Follows six first children and then a second child, so the path depends on the ragdoll's
        // exact hierarchy. If it does not fit, the light keeps its earlier target.
        if (Object* part = descendant(body, {0, 0, 0, 0, 0, 0, 1})) follow(part);
    }
    co_await seconds(0.2f);
    setSlowMotion(kSlowMotion);
    co_await seconds(0.5f);
    // The normal rate has to be restored before the routine goes on to the menu, since BackToMenu
    // does not touch the time scale.
    setSlowMotion(1);
    co_await seconds(3);
    fadeToBlack();
    startRoutine(BackToMenu());
}

// Shared by Practice and the three scene routines. It shows the caption at once, so the 5 s are
// the time it can be read.
Routine GameOverScene::BackToMenu() {
    setActive(GameOverText, true);
    co_await seconds(5);
    engine().loadScene(kMenuScene);
}

// --- Helpers --------------------------------------------------------------------------

// The pause menu resumes at the slowed rate when paused meanwhile. The physics steps
// keep their length: the engine counts them out in scaled time, so the slowed bodies
// move at the slowed rate by the time scale alone.
void GameOverScene::setSlowMotion(float scale) {
    engine().time().timeScale = scale;
    // Offers the value to each object in the scene, so the pause menu is reached by its
    // resumeTimeScale field without a reference to it.
    for (const auto& o : scene().objects())
        peer::write(o.get(), "resumeTimeScale", scale);
}

// Drives the overlay's alpha to 1; each scene routine calls it just before starting BackToMenu.
void GameOverScene::fadeToBlack() {
    if (BlackScreen) BlackScreen->crossFadeAlpha(1, kBlackScreenFade, false);
}

// Needs a handObjectMoves component on the fill light; without one the light stays under its
// present control.
void GameOverScene::follow(Object* target) {
    if (auto* follower = fillLight ? fillLight->get<handObjectMoves>() : nullptr)
        follower->goFollow = target;
}

bool GameOverScene::practice() const {
    return peer::readBool(GameController.get(), "diffPractice");
}

bool GameOverScene::haveGuest() const {
    return peer::readBool(GameController.get(), "haveGuest");
}

// Registers the public fields and operations under their names during static initialisation.
// By-name access depends on these strings, so a renamed or added member needs its entry changed
// here too; the private helpers are left out.
static const auto reflectGameOverScene =
    Type<GameOverScene>("GameOverScene")
        .field("Scene1", &GameOverScene::Scene1)
        .field("Scene2", &GameOverScene::Scene2)
        .field("Scene3", &GameOverScene::Scene3)
        .field("Bob", &GameOverScene::Bob)
        .field("Buck", &GameOverScene::Buck)
        .field("Hexala", &GameOverScene::Hexala)
        .field("Grandpa", &GameOverScene::Grandpa)
        .field("BobAnim", &GameOverScene::BobAnim)
        .field("BuckAnim", &GameOverScene::BuckAnim)
        .field("HexalaAnim", &GameOverScene::HexalaAnim)
        .field("GrandpaAnim", &GameOverScene::GrandpaAnim)
        .field("BobBody", &GameOverScene::BobBody)
        .field("BuckBody", &GameOverScene::BuckBody)
        .field("HexalaBody", &GameOverScene::HexalaBody)
        .field("GrandpaBody", &GameOverScene::GrandpaBody)
        .field("Skalbagge", &GameOverScene::Skalbagge)
        .field("SkalbaggeAnim", &GameOverScene::SkalbaggeAnim)
        .field("BobPosBackyard", &GameOverScene::BobPosBackyard)
        .field("BuckPosBackyard", &GameOverScene::BuckPosBackyard)
        .field("HexalaPosBackyard", &GameOverScene::HexalaPosBackyard)
        .field("GrandpaPosBackyard", &GameOverScene::GrandpaPosBackyard)
        .field("BobPosGrotta", &GameOverScene::BobPosGrotta)
        .field("BuckPosGrotta", &GameOverScene::BuckPosGrotta)
        .field("HexalaPosGrotta", &GameOverScene::HexalaPosGrotta)
        .field("GrandpaPosGrotta", &GameOverScene::GrandpaPosGrotta)
        .field("SkalbaggePos", &GameOverScene::SkalbaggePos)
        .field("BobPosPlasma", &GameOverScene::BobPosPlasma)
        .field("BuckPosPlasma", &GameOverScene::BuckPosPlasma)
        .field("HexalaPosPlasma", &GameOverScene::HexalaPosPlasma)
        .field("GrandpaPosPlasma", &GameOverScene::GrandpaPosPlasma)
        .field("grillFire", &GameOverScene::grillFire)
        .field("shamePole", &GameOverScene::shamePole)
        .field("grillLock", &GameOverScene::grillLock)
        .field("grottaLucka", &GameOverScene::grottaLucka)
        .field("luckaSound", &GameOverScene::luckaSound)
        .field("gear1", &GameOverScene::gear1)
        .field("gear2", &GameOverScene::gear2)
        .field("plasmaGunBobHand", &GameOverScene::plasmaGunBobHand)
        .field("plasmaGunBobHandSound", &GameOverScene::plasmaGunBobHandSound)
        .field("plasmaGunBobHandShootPoint", &GameOverScene::plasmaGunBobHandShootPoint)
        .field("plasmaGunHexalaHand", &GameOverScene::plasmaGunHexalaHand)
        .field("plasmaGunHexalaHandSound", &GameOverScene::plasmaGunHexalaHandSound)
        .field("plasmaGunHexalaHandShootPoint", &GameOverScene::plasmaGunHexalaHandShootPoint)
        .field("PlasmaGunProjectile", &GameOverScene::PlasmaGunProjectile)
        .field("PlasmaGunMuzzle", &GameOverScene::PlasmaGunMuzzle)
        .field("playerRagdollEND", &GameOverScene::playerRagdollEND)
        .field("playerRagdollSP", &GameOverScene::playerRagdollSP)
        .field("GameController", &GameOverScene::GameController)
        .field("GameOverText", &GameOverScene::GameOverText)
        .field("BlackScreen", &GameOverScene::BlackScreen)
        .field("DisableObj", &GameOverScene::DisableObj)
        .field("fillLight", &GameOverScene::fillLight)
        .field("music", &GameOverScene::music)
        .field("backyardSfx", &GameOverScene::backyardSfx)
        .field("grottaSfx", &GameOverScene::grottaSfx)
        .field("skalbaggeSound", &GameOverScene::skalbaggeSound)
        .field("eyeGlowDark", &GameOverScene::eyeGlowDark)
        .field("gameOverScene", &GameOverScene::gameOverScene)
        .op("StartGameOver", &GameOverScene::StartGameOver)
        .op("EverythingReady", &GameOverScene::EverythingReady)
        .op("BackyardContinue", &GameOverScene::BackyardContinue)
        .op("GrottaContinue", &GameOverScene::GrottaContinue)
        .op("PlasmaContinue", &GameOverScene::PlasmaContinue)
        .op("BackToMenu", &GameOverScene::BackToMenu);

// Declares the clip names this component plays; a newly played clip belongs in this list as well.
static const auto contractGameOverScene = Contract<GameOverScene>().clips(
    {GameOverScene::kIdle, GameOverScene::kHatchOpen, GameOverScene::kShamePoleClose,
     GameOverScene::kGrillLockOpen, GameOverScene::kHexalaShoots, GameOverScene::kBobShoots,
     GameOverScene::kBobHitsPlayer, GameOverScene::kSmallGear, GameOverScene::kBigGear,
     GameOverScene::kBeetleForward, GameOverScene::kBeetleWalk});

} // namespace creak
