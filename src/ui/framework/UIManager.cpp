/*
 * Opens, finds, closes and destroys panels, with one live panel per code in a registry of handles.
 * The OpenUI overloads all end in OpenUIAsync, which reopens a registered panel at once or else
 * loads its template and lets CreatePanel instantiate it under its layer container. A loading set
 * keeps a second request from creating a duplicate while the first is awaiting its template. The
 * UI root, its canvases and its camera are looked up on demand and cached.
 */
#include "ui/framework/UIManager.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/CoroutineExecuter.h"
#include "core/KLog.h"
#include "engine/object/Handle.h"
#include "engine/object/RectTransform.h"
#include "engine/resource/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "pool/NeverDestroyed.h"
#include "tables/AssetBundleManager.h"
#include "ui/framework/UIConfigs.h"

namespace Nimbra {

namespace {

constexpr const char* kRootName = "UIRoot";
constexpr const char* kUICanvasName = "UI Canvas";
constexpr const char* kTempCanvasName = "Temp Canvas";

// Scene objects are held by handle, so a destroyed one reads as null instead of dangling. In
// testRows an empty optional is an entry of its own: it hides the table's row for that code.
struct State {
    std::map<int, Engine::Handle<UIBase>> uiDict;  // s_uiDict
    std::set<int> uiLoadingHash;                   // s_uiLoadingHash
    Engine::Handle<Engine::GameObject> root;
    Engine::Handle<Engine::Canvas> uiCanvas;
    Engine::Handle<Engine::Canvas> tempCanvas;
    Engine::Handle<Engine::Camera> uiCamera;
    std::map<int, std::optional<UIConfigObject>> testRows;
};

// Never destroyed: panels and routines torn down during exit still reach it.
State& S() {
    static NeverDestroyed<State> s_state;
    return s_state.Get();
}

// Keeps a code in the loading set while its open runs, also when the routine
// ends early, so that a later request can try again.
class LoadingEntry {
public:
    explicit LoadingEntry(int code) : _code(code) { S().uiLoadingHash.insert(code); }
    ~LoadingEntry() { S().uiLoadingHash.erase(_code); }
    // A copy's destructor would take the code out of the loading set while the open is still
    // running.
    LoadingEntry(const LoadingEntry&) = delete;
    LoadingEntry& operator=(const LoadingEntry&) = delete;

private:
    int _code;
};

// The live panel of a code; an entry whose panel is gone is dropped.
UIBase* Registered(int code) {
    auto& dict = S().uiDict;
    auto it = dict.find(code);
    if (it == dict.end()) return nullptr;
    UIBase* ui = it->second.Get();
    // A handle can still resolve while its object is being torn down. Treating that panel as gone
    // lets a new open create a fresh one.
    if (!ui || ui->IsDestroying() || ui->gameObject().IsDestroying()) {
        dict.erase(it);
        return nullptr;
    }
    return ui;
}

Engine::Canvas* CanvasOn(Engine::Handle<Engine::Canvas>& cached, const char* child) {
    if (Engine::Canvas* live = cached.Get()) return live;
    Engine::GameObject* root = UIManager::UIRoot();
    Engine::GameObject* object = root ? root->FindChild(child) : nullptr;
    // A failed search leaves the cache null, so the next call searches again and can find a canvas
    // added since.
    cached = object ? object->GetComponent<Engine::Canvas>() : nullptr;
    if (!cached) KLog::E(UIManager::kTag, std::string("no canvas; child=") + child);
    return cached.Get();
}

}  // namespace

const UIConfigObject* UIManager::GetUIConfig(int code) {
    State& s = S();
    // Test rows win over the table, including an empty one, which makes the code look
    // unconfigured.
    if (auto t = s.testRows.find(code); t != s.testRows.end())
        return t->second ? &*t->second : nullptr;
    const auto& rows = UIConfigs::Rows();
    auto it = rows.find(code);
    return it == rows.end() ? nullptr : &it->second;
}

const UIConfigObject* UIManager::GetUIConfig(UINameCode code) {
    return GetUIConfig(static_cast<int>(code));
}

Engine::GameObject* UIManager::UIRoot() {
    State& s = S();
    // The order is the cached root, then one already in the scene, then a new instance of the
    // template. A root being destroyed is passed over in the first two steps.
    if (Engine::GameObject* live = s.root.Get(); live && !live->IsDestroying()) return live;
    Engine::GameObject* root = Engine::GameObject::FindAny(kRootName);
    if (root && root->IsDestroying()) root = nullptr;
    if (!root) root = Engine::Instantiate(std::string_view(kRootName));
    if (!root) {
        KLog::E(kTag, "cannot create the UI root; template=UIRoot");
        return nullptr;
    }
    Engine::DontDestroyOnLoad(root);
    s.root = root;
    // The cached canvases and camera belonged to the former root and must be looked up again under
    // this one.
    s.uiCanvas.Reset();
    s.tempCanvas.Reset();
    s.uiCamera.Reset();
    return root;
}

Engine::Canvas* UIManager::UICanvas() {
    return CanvasOn(S().uiCanvas, kUICanvasName);
}

Engine::Canvas* UIManager::TempCanvas() {
    return CanvasOn(S().tempCanvas, kTempCanvasName);
}

Engine::Camera* UIManager::UICamera() {
    Engine::Canvas* canvas = UICanvas();
    // An overlay canvas is drawn without a camera, and the screen-to-rectangle conversions expect
    // null in that case.
    if (!canvas || canvas->renderMode == Engine::Canvas::RenderMode::Overlay) return nullptr;
    State& s = S();
    if (Engine::Camera* live = s.uiCamera.Get()) return live;
    if (Engine::GameObject* root = UIRoot())
        s.uiCamera = root->GetComponentInChildren<Engine::Camera>(true);
    return s.uiCamera.Get();
}

UIBase* UIManager::GetUI(UINameCode code) {
    return GetUI(static_cast<int>(code));
}
UIBase* UIManager::GetUI(int code) {
    return Registered(code);
}

void UIManager::OpenUI(UINameCode code) {
    OpenUI(static_cast<int>(code), nullptr, nullptr);
}
void UIManager::OpenUI(UINameCode code, Param param) {
    OpenUI(static_cast<int>(code), std::move(param), nullptr);
}
void UIManager::OpenUI(UINameCode code, Callback callback) {
    OpenUI(static_cast<int>(code), nullptr, std::move(callback));
}
void UIManager::OpenUI(UINameCode code, Param param, Callback callback) {
    OpenUI(static_cast<int>(code), std::move(param), std::move(callback));
}
void UIManager::OpenUI(int code, Param param) {
    OpenUI(code, std::move(param), nullptr);
}
void UIManager::OpenUI(int code, Callback callback) {
    OpenUI(code, nullptr, std::move(callback));
}
void UIManager::OpenUI(int code, Param param, Callback callback) {
    CoroutineExecuter::Instance().StartRoutine(
        OpenUIAsync(code, std::move(param), std::move(callback)));
}

// The arguments are taken by value so that the coroutine owns them across the await; references
// could outlive the caller's objects.
Engine::Routine UIManager::OpenUIAsync(int code, Param param, Callback callback) {
    if (UIBase* ui = Registered(code)) {
        // Activation comes first so that OnUIEnable runs before the new parameters and OnUIOpen,
        // also for a panel that was closed.
        ui->gameObject().SetActive(true);
        ui->TakeExtraParam(std::move(param));
        ui->OnUIOpen();
        if (callback) callback();
        co_return;
    }
    // A request made during loading is dropped together with its parameters and callback; it isn't
    // queued.
    if (S().uiLoadingHash.contains(code)) co_return;
    // This lives in the coroutine's frame, so the code leaves the loading set on each way out,
    // after CreatePanel has registered the panel.
    LoadingEntry entry(code);
    const UIConfigObject* row = GetUIConfig(code);
    if (!row) {
        KLog::E(kTag, "no ui config;" + std::to_string(code));
        co_return;
    }
    // Copied because SetUIConfigForTests may replace the row while the load below is suspended.
    const UIConfigObject config = *row;

    std::shared_ptr<const Engine::Template> tpl;
    bool noPackage = false;
    co_await AssetBundleManager::LoadByLocation(config.Url, config.BundleName, config.UIName, &tpl,
                                                &noPackage);
    if (noPackage) KLog::E(kTag, "request assetbundle  == null; uiName=" + std::to_string(code));
    // The parameters reach the panel only here; if the load fails they are destroyed with the
    // coroutine.
    if (tpl && CreatePanel(code, config, *tpl, std::move(param))) {
        if (callback) callback();
    } else {
        KLog::E(kTag, "cannot find ui prefab; uiName=" + config.UIName);
    }
}

Engine::Routine UIManager::OpenUIAsync(UINameCode code) {
    co_await OpenUIAsync(static_cast<int>(code), nullptr, nullptr);
}

bool UIManager::CreatePanel(int code, const UIConfigObject& config, const Engine::Template& tpl,
                            Param param) {
    Engine::Canvas* canvas = UICanvas();
    if (!canvas) return false;
    Engine::GameObject& canvasObject = canvas->gameObject();
    const int n = canvasObject.childCount();
    int layer = config.UiLayer;
    // With 8 containers and layer 9, 7 < 9 holds and the panel goes under container 7. With no
    // containers the layer becomes -1, the next check is skipped, and the canvas itself is the
    // parent.
    if (n - 1 < layer) {
        KLog::E(kTag, "layer too lager! uiName=" + config.UIName);
        layer = n - 1;
    }
    if (layer < 0 && n > 0) {
        KLog::E(kTag, "layer below 0! uiName=" + config.UIName);
        layer = 0;
    }
    Engine::GameObject* parent = n > 0 ? canvasObject.GetChild(layer) : &canvasObject;
    Engine::GameObject* object = Engine::Instantiate(tpl, parent);
    if (!object) return false;
    if (Engine::RectTransform* rect = object->rectTransform()) rect->SetAnchoredPosition({0, 0});
    UIBase* ui = object->GetComponent<UIBase>();
    if (!ui) {
        KLog::E(kTag, "no UIBase Attached; uiName=" + config.UIName);
        // The object stays in the scene and counts as created, so the open callback still runs,
        // but there is no panel to register.
        return true;
    }
    ui->UICode = static_cast<UINameCode>(code);
    ui->TakeExtraParam(std::move(param));
    ui->OnUIOpen();
    // Registration follows OnUIOpen, so during a first open GetUI doesn't yet find this panel, and
    // closing or destroying it by code from that hook has no effect.
    S().uiDict[code] = ui;
    return true;
}

bool UIManager::IsUIOpen(UINameCode code) {
    UIBase* ui = Registered(static_cast<int>(code));
    return ui && ui->gameObject().activeSelf();
}

void UIManager::CloseUI(UINameCode code) {
    // The panel is only deactivated and keeps its registry entry, so the next open reuses it.
    // GetUI can't be null here, since IsUIOpen has just found the panel.
    if (IsUIOpen(code)) GetUI(code)->gameObject().SetActive(false);
}

void UIManager::CloseAllUI() {
    // Hooks run by the deactivation may change the registry: walk a copy.
    const auto panels = S().uiDict;
    for (const auto& [code, ui] : panels)
        if (UIBase* live = ui.Get()) live->gameObject().SetActive(false);
}

void UIManager::DestroyUI(int code) {
    UIBase* ui = Registered(code);
    if (!ui) return;
    // The entry goes before the object, so code that runs during the destruction no longer finds
    // the panel under its code.
    S().uiDict.erase(code);
    Engine::Destroy(&ui->gameObject());
}

void UIManager::DestroyUI(UINameCode code) {
    DestroyUI(static_cast<int>(code));
}

void UIManager::DestroyAll() {
    auto panels = std::move(S().uiDict);
    // A moved-from map has an unspecified content, so it is cleared explicitly. Hooks run by the
    // destruction then see an empty registry and can't disturb the loop over the local map.
    S().uiDict.clear();
    for (const auto& [code, ui] : panels)
        if (UIBase* live = ui.Get()) Engine::Destroy(&live->gameObject());
}

void UIManager::Forget(const UIBase& panel) {
    auto& dict = S().uiDict;
    auto it = dict.find(static_cast<int>(panel.UICode));
    // The entry is removed only if it points at this panel or at nothing; a newer panel opened
    // under the same code keeps its place.
    if (it != dict.end() && (it->second.Get() == &panel || !it->second)) dict.erase(it);
}

bool UIManager::IsLoading(int code) {
    return S().uiLoadingHash.contains(code);
}

std::vector<UINameCode> UIManager::OpenCodes() {
    std::vector<UINameCode> codes;
    // The map is ordered, so the codes come out in ascending integer order; closed panels are left
    // out.
    for (const auto& [code, ui] : S().uiDict)
        if (UIBase* live = ui.Get(); live && live->gameObject().activeSelf())
            codes.push_back(static_cast<UINameCode>(code));
    return codes;
}

void UIManager::SetUIConfigForTests(int code, std::optional<UIConfigObject> row) {
    S().testRows[code] = std::move(row);
}

void UIManager::ResetForTests() {
    // Forgets the panels without destroying their objects. A UI root still in the scene is found
    // again by name on the next UIRoot() call.
    S() = State{};
}

}  // namespace Nimbra
