#pragma once
// The mouse and keyboard input of the map editors, as the window reports it.

namespace tavu {

// The buttons held and the modifier keys down at a mouse event.
struct MouseState {
  bool left = false, right = false, middle = false;
  bool shift = false, ctrl = false, alt = false;
  bool doubleClick = false;
  friend bool operator==(const MouseState&, const MouseState&) = default;

  // Exactly this one button, with no modifier key and no double click.
  bool onlyLeft() const { return *this == MouseState{.left = true}; }
  bool onlyRight() const { return *this == MouseState{.right = true}; }
};

// Keys of the point editor.
enum MapKey : int { kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28, kKeyDelete = 0x2E, kKeyOther = 0 };

}  // namespace tavu
