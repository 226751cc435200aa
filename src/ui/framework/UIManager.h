#pragma once
// The registry of panels. For every UINameCode it knows the panel's template
// and layer (UIConfigs.h); OpenUI loads the template asynchronously, creates
// the panel on its layer container of the UI canvas, hands it its parameters
// and keeps one live panel per code, which can then be closed (hidden),
// opened again (same object) or destroyed.
//
// Per code: absent -> loading -> open <-> closed -> absent. While a code is
// loading, further opens of it are dropped (their parameters and callbacks
// are not used). Every failure is logged under "UIManager" and leaves the
// registry as it was; the code always leaves the loading set, so a later
// request tries again. Static; main thread only.
//
// Scene references: the root "UIRoot" (found, or made from its template, and
// kept across scene loads) with "UI Canvas" (layer containers "0" … "9") and
// "Temp Canvas"; the UI camera among its descendants.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/resource/Assets.h"
#include "engine/routine/Routine.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIConfigObject.h"
#include "ui/framework/UIExtraParam.h"
#include "ui/framework/UINameCode.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Nimbra {

class UIManager {
public:
    static constexpr const char* kTag = "UIManager";
    using Param = std::unique_ptr<UIExtraParam>;
    using Callback = std::function<void()>;

    // The row of a code; null when it has none.
    static const UIConfigObject* GetUIConfig(int code);
    static const UIConfigObject* GetUIConfig(UINameCode code);

    // Null (logged) when the root cannot be found or made.
    static Engine::GameObject* UIRoot();
    static Engine::Canvas* UICanvas();
    static Engine::Canvas* TempCanvas();
    // Null while the UI canvas renders as a screen overlay.
    static Engine::Camera* UICamera();

    // The registered panel of a code (open or closed); null when none.
    static UIBase* GetUI(UINameCode code);
    static UIBase* GetUI(int code);

    // Start opening a panel and return at once. The set (none when omitted)
    // is handed over to the panel; the callback runs once the panel is open.
    static void OpenUI(UINameCode code);
    static void OpenUI(UINameCode code, Param param);
    static void OpenUI(UINameCode code, Callback callback);
    static void OpenUI(UINameCode code, Param param, Callback callback);
    static void OpenUI(int code, Param param);
    static void OpenUI(int code, Callback callback);
    static void OpenUI(int code, Param param, Callback callback);

    // The routine that opens a panel across frames (OpenUI runs it on the
    // shared routine runner). A registered panel is shown again in the same frame.
    static Engine::Routine OpenUIAsync(int code, Param param, Callback callback);
    // Opens with no set or callback and ends once the panel exists, for a
    // routine that must wait for it (co_await UIManager::OpenUIAsync(code)).
    static Engine::Routine OpenUIAsync(UINameCode code);

    // Registered and its object active.
    static bool IsUIOpen(UINameCode code);
    // Hides an open panel; it stays registered.
    static void CloseUI(UINameCode code);
    static void CloseAllUI();
    // Unregisters and destroys a registered panel; nothing otherwise.
    static void DestroyUI(int code);
    static void DestroyUI(UINameCode code);
    static void DestroyAll();

    static bool IsLoading(int code);
    // Codes of the panels that are open, in code order (the state dump).
    static std::vector<UINameCode> OpenCodes();

    // For tests: a row that replaces (or, with none, hides) the table's row.
    static void SetUIConfigForTests(int code, std::optional<UIConfigObject> row);
    // For tests: empty registry and loading set, references and rows forgotten.
    static void ResetForTests();

private:
    friend class UIBase;
    // Called by a panel being destroyed: drops its entry if it is still the registered one.
    static void Forget(const UIBase& panel);
    // Creates the panel; false when the template could not be built.
    static bool CreatePanel(int code, const UIConfigObject& config, const Engine::Template& tpl,
                            Param param);
};

}  // namespace Nimbra
