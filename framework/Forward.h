#pragma once

// Lets framework headers name each other without including each other.
namespace fw {
class Object;
struct ClassInfo;
class Application;
class Window;
class Control;
class RectControl;
class Listbox;
class PushButton;
class Label;
class MenuItem;
class MenuBar;
class QuitMenuItem;
class AppleMenuItem;
class FolderItem;
class TextInputStream;
class FileType;
class DragItem;
class AppleEvent;
class AppleEventDescList;
class MessageDialog;
class Delegate;
struct EventBinding;
class RuntimeException;
}  // namespace fw
