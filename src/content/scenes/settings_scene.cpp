/*
 * Builds one set of settings controls and shows it in two ways: as a scene with its own camera,
 * backdrop and canvas, or as an overlay on a canvas that already exists. Both ways go through the
 * same panel builder, which puts a menu component on the panel and routes the buttons to it. The
 * scene adds a back key and keyboard handling of its own, while the overlay gives the menu a close
 * callback and joins the focus layers its canvas may already have.
 */
#include "content/scenes/settings_scene.h"

#include <string>

#include "content/art/art_paths.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/scene_kit.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "menus/back_key.h"
#include "menus/menu_focus.h"
#include "menus/settings_menu.h"
#include "presentation/platform_dependent.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using purrkin::SettingToggle;
using purrkin::VolumeSlider;

constexpr engine::Color kTrack = engine::Color::Hex(0x1d2a4d, 0.35f);
constexpr engine::Color kFill = engine::Color::Hex(0x2f9fd8);
constexpr int kLabelSize = 30;
// In base-picture units: inside 640 x 1136 this leaves 20 at each side and 28 above and below.
constexpr Vector2 kPanelSize{600, 1080};
constexpr Vector2 kTrackSize{440, 34};
constexpr Vector2 kToggleSize{480, 76};

// `y` is the track's centre. The label is centred 44 higher and is 44 tall, so it starts at y +
// 22, 5 above the track's top edge at y + 17.
void AddSlider(GameObject* parent, const char* name, VolumeSlider::Kind kind, float y) {
  engine::Text* label =
      kit::MakeLabel(parent, std::string(name) + "Label", " ", kLabelSize, {0, y + 44}, {520, 44});
  GameObject* o = kit::Child(name, parent);
  kit::Place(o, {0.5f, 0.5f}, {0, y}, kTrackSize);
  // The track catches the pointer; the fill and the knob are only pictures.
  auto* track = o->AddComponent<engine::UiImage>();
  track->SetSprite(kit::SpriteAt(SpritePath::kPanel));
  track->SetType(engine::ImageType::Sliced);
  track->SetColor(kTrack);
  auto* slider = o->AddComponent<VolumeSlider>();
  slider->kind = kind;
  slider->Label = label;
  // Eight less each way makes the fill 432 x 26, so a 4-unit rim of track shows all round it.
  slider->Fill = kit::MakeImage(o, "Fill", SpritePath::kWhite, {}, kTrackSize - Vector2{8, 8});
  slider->Fill->SetColor(kFill);
  slider->Fill->SetType(engine::ImageType::Filled);
  slider->Fill->SetFillMethod(engine::FillMethod::Horizontal);
  slider->Fill->SetFillOrigin(engine::FillOrigin::Left);
  slider->Knob = kit::MakeImage(o, "Knob", SpritePath::kCircle, {}, {58, 58});
  slider->Knob->SetColor(engine::Color::Hex(0x24528a));
}

// The button is made without a click handler because the toggle it must call is added to the
// button's own object afterwards.
void AddToggle(GameObject* parent, const char* name, SettingToggle::Kind kind, float y) {
  engine::Button* button = kit::MakeButton(parent, name, " ", {0, y}, kToggleSize, nullptr);
  auto* toggle = button->gameObject().AddComponent<SettingToggle>();
  toggle->kind = kind;
  // The button builder returns only the button, so its label is looked up by name among the
  // children; the size is set only if one was found.
  for (GameObject* child : button->gameObject().Children())
    if (child->Name() == "Label") toggle->Label = child->Get<engine::Text>();
  if (toggle->Label) toggle->Label->SetFontSize(kLabelSize);
  // Captured as a Ref and tested on each click, so the listener does nothing once the toggle is
  // gone.
  engine::Ref<SettingToggle> ref(toggle);
  button->onClick.AddListener([ref] {
    if (ref) ref->Toggle();
  });
}

// The controls, top to bottom, on a panel centred in `parent`.
purrkin::SettingsMenu* BuildControls(GameObject* parent) {
  engine::UiImage* panel =
      kit::MakeImage(parent, "SettingsPanel", SpritePath::kPausePanel, {}, kPanelSize);
  panel->SetType(engine::ImageType::Sliced);
  panel->SetBlocksPointer(true);
  GameObject* p = &panel->gameObject();
  auto* menu = p->AddComponent<purrkin::SettingsMenu>();
  kit::MakeLabel(p, "Title", "Settings", 52, {0, 470}, {500, 80});
  AddSlider(p, "MusicVolumeSlider", VolumeSlider::Kind::Music, 330);
  AddSlider(p, "EffectsVolumeSlider", VolumeSlider::Kind::Effects, 210);
  const std::pair<const char*, SettingToggle::Kind> toggles[] = {
      {"ReducedMotionToggle", SettingToggle::Kind::ReducedMotion},
      {"ColourAssistToggle", SettingToggle::Kind::ColourAssist},
      {"LargerTextToggle", SettingToggle::Kind::LargerText},
      {"LeftHandedToggle", SettingToggle::Kind::LeftHanded},
      {"FullscreenToggle", SettingToggle::Kind::Fullscreen}};
  // Rows are centred at 110, 22, -66, -154 and -242. At 76 tall and 88 apart they leave 12 between
  // them, and the last ends at -280, above the next buttons' top edge at -308. Another row would
  // run into those buttons.
  float y = 110;
  for (const auto& [name, kind] : toggles) {
    AddToggle(p, name, kind, y);
    y -= 88;
  }
  // A window to size and place is a desktop's; phones and the web have none.
  if (GameObject* full = p->FindChild("FullscreenToggle"))
    full->AddComponent<Vantrel::PlatformDependent>()->activeTargets =
        Vantrel::BuildTarget::Windows | Vantrel::BuildTarget::Osx | Vantrel::BuildTarget::Linux;
  engine::Ref<purrkin::SettingsMenu> ref(menu);
  kit::MakeButton(p, "HowToPlayButton", "How to play", {-125, -350}, {240, 84}, [ref] {
    if (ref) ref->HowToPlay();
  });
  kit::MakeButton(p, "ResetLessonsButton", "Reset lessons", {125, -350}, {240, 84}, [ref] {
    if (ref) ref->ResetLessons();
  });
  for (const char* name : {"HowToPlayButton", "ResetLessonsButton"})
    if (GameObject* b = p->FindChild(name))
      if (GameObject* label = b->FindChild("Label")) label->Get<engine::Text>()->SetFontSize(28);
  // Starts empty and is handed to the menu, which owns no other text line here.
  menu->Notice = kit::MakeLabel(p, "Notice", "", 24, {0, -420}, {540, 40});
  kit::MakeButton(p, "BackButton", "Back", {0, -490}, {260, 84}, [ref] {
    if (ref) ref->Back();
  });
  return menu;
}

// Leaves the menu's `Close` and `Practice` unset; only the overlay fills them in.
void BuildSettings() {
  kit::MakeCamera(engine::Color::Hex(0x9fd8ef));
  kit::MakeBackdrop();
  GameObject* canvas = kit::MakeCanvas("Canvas");
  purrkin::SettingsMenu* menu = BuildControls(canvas);
  engine::Ref<purrkin::SettingsMenu> ref(menu);
  canvas->AddComponent<purrkin::BackKey>()->Back = [ref] {
    if (ref) ref->Back();
  };
  AddKeyboard(canvas, {canvas});
}

}  // namespace

void RegisterSettingsScene() {
  engine::SceneManager::Register("SettingsScene", BuildSettings);
}

GameObject* OpenSettingsPanel(GameObject* canvas, std::function<void()> onClose,
                              std::function<void()> practice) {
  GameObject* root = kit::Child("SettingsOverlay", canvas);
  kit::Fill(root);
  root->AddComponent<engine::UiImage>()->SetColor({0, 0, 0, 0.5f});
  purrkin::SettingsMenu* menu = BuildControls(root);
  menu->Practice = std::move(practice);
  engine::Ref<GameObject> self(root);
  engine::Ref<purrkin::MenuFocus> focus(canvas->Get<purrkin::MenuFocus>());
  // The panel becomes a focus layer only after its controls exist; a canvas without a MenuFocus
  // skips this.
  if (focus) focus->AddLayer(root);
  menu->Close = [self, focus, onClose = std::move(onClose)] {
    // The focus is told first, while the root it is given still stands; `onClose` comes last,
    // after the panel has been told to go.
    if (focus && self) focus->LayerClosing(self.Get());
    if (self) GameObject::Destroy(self.Get());
    if (onClose) onClose();
  };
  return root;
}

}  // namespace content
