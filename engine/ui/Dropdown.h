#pragma once

#include "engine/Color.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine::ui {

// A drop-down list: a caption showing the chosen option, and on a click a list of every option (rich text, a
// picture, or both) over the rest of the screen; the list scrolls when it is taller than maxListHeight. A
// click on an option chooses it; a click anywhere else closes the list.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    ~Dropdown() override;

    const std::vector<OptionData>& options() const { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // Empties the list; the value goes back to 0 without an event.
    void ClearOptions();

    int32_t value() const { return value_; }
    // Kept within the options; raises onValueChanged only when the value really changes.
    void setValue(int32_t v);
    void setValueWithoutNotify(int32_t v);
    UIEvent<int32_t> onValueChanged;

    Text* captionText() const { return caption_.get(); }
    void setCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void setCaptionImage(Image* i);
    // Writes the chosen option into the caption.
    void RefreshShownValue();

    // The look of the open list.
    float itemHeight = 48.0f;
    float maxListHeight = 48.0f * 6.0f;
    float itemFontSize = 26.0f;
    Color listColor{0.12f, 0.14f, 0.2f, 0.96f};
    Color itemColor{0.2f, 0.23f, 0.3f, 1.0f};
    Color selectedItemColor{0.32f, 0.45f, 0.62f, 1.0f};
    Color itemTextColor = Color::white();
    Sprite listSprite, itemSprite;

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's object (null when closed), and the scroll view inside it.
    GameObject* listObject() const { return list_.get(); }

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int32_t v, bool notify);
    void Choose(int32_t index);

    std::vector<OptionData> options_;
    int32_t value_ = 0;
    Handle<Text> caption_;
    Handle<Image> captionImage_;
    Handle<GameObject> list_, blocker_;
};

} // namespace engine::ui
