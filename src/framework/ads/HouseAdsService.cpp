// HouseAdsService.cpp: the house-ads service, its consent module and its manager (loads per
// kind, the full-screen views, the banner strip), ticked in real time by a persistent helper.
#include "framework/ads/HouseAdsService.h"

#include <algorithm>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ServiceContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Screen.h"

namespace Kelda::ADS {
namespace {

// Runs the manager's clock once per frame in real time.
class HouseAdsTicker : public Platform::Behaviour {
public:
    std::function<void(float)> tick;
    void Update() override {
        // The manager empties tick before it destroys this object, so an Update that still arrives
        // does nothing.
        if (tick) tick(Platform::Time::unscaledDeltaTime());
    }
};

// The card is a function static, so the reference NextCreative returns for an empty list stays
// valid.
const HouseCreative& BuiltInCreative() {
    static const HouseCreative kCard{"wordwheel_card", "WORDWHEEL", "New word packs every week",
                                     nullptr, Platform::Color::FromRgb(0x2f7fb8)};
    return kCard;
}

// --- Consent ---

class HouseConsentRequest : public IConsentRequest {
public:
    explicit HouseConsentRequest(HouseAdsService& service) : service_(service) {}
    // False means no dialog opened, because consent is not required or an answer is already
    // stored; the completion is not called then.
    bool Present() override {
        if (!service_.settings().consent_required) return false;
        if (service_.GetConsentStatus() != ConsentStatus::Undefined) return false;
        // The dialog's callback owns this shared cell and the request keeps only a weak pointer.
        // The completion therefore still runs if the request is destroyed first, and SetCompletion
        // can still replace it while the dialog is open.
        auto completion = std::make_shared<std::function<void()>>(std::move(pending_));
        completion_ = completion;
        service_.ShowConsentDialog([completion](ConsentStatus) {
            if (*completion) (*completion)();
        });
        return true;
    }
    void SetCompletion(std::function<void()> completion) override {
        if (auto c = completion_.lock())
            *c = std::move(completion);
        else
            pending_ = std::move(completion);
    }

private:
    HouseAdsService& service_;
    std::weak_ptr<std::function<void()>> completion_;
    std::function<void()> pending_;  // a completion set before Present
};

// --- Banner view ---

class HouseBannerView : public IAdBannerView {
public:
    HouseBannerView(HouseAdsService& service, AdSize size) : service_(service), size_(size) {}
    // The strip is a scene object that strip_ merely refers to, so it has to be destroyed
    // explicitly along with the view.
    ~HouseBannerView() override {
        if (Platform::GameObject* go = strip_.get()) Platform::Object::Destroy(go);
    }
    void SetPosition(AdPosition position) override {
        if (position == AdPosition::Undefined) return;
        position_ = position;
        HouseBannerStrip::Place(strip_.get(), position_);
    }
    AdPosition GetPosition() const override { return position_; }
    // Before the load has filled, this only remembers the wish; Tick calls it again on a fill. The
    // strip is built at the first moment the view is both active and loaded, and later calls just
    // toggle it.
    void SetActive(bool active) override {
        active_ = active;
        if (active && !strip_ && loaded_) BuildStrip();
        if (Platform::GameObject* go = strip_.get()) go->SetActive(active);
        if (active && loaded_ && !impressionReported_) ReportImpression();
    }
    bool IsActive() const override { return active_ && strip_; }
    AdSize GetSize() const override { return size_; }
    // The pixel size comes from the screen, not from size_: full width and a fixed share of the
    // height. It is empty until a strip exists.
    Platform::Vector2 GetSizeInPixels() const override {
        if (!strip_) return {};
        const float h = HouseBannerStrip::kHeightShare * Platform::Screen::height();
        return {static_cast<float>(Platform::Screen::width()), h};
    }

    // Loading: the strip fills after the latency, or fails and tries again.
    void Tick(float dt) {
        if (loaded_) return;
        // With a latency of 2 and frames of 0.5 seconds, wait_ goes 1.5, 1, 0.5, 0, and the fourth
        // tick draws.
        wait_ -= dt;
        if (wait_ > 0) return;
        if (service_.DrawFill()) {
            loaded_ = true;
            // Repeats the activation that came before the fill, which now builds the strip and
            // reports the impression.
            if (active_) SetActive(true);
        } else {
            wait_ = service_.settings().load_latency;
            // The captured view belongs to the manager, whose Post drops the action once the
            // manager is gone, so `this` is valid whenever it runs.
            Post([this] {
                if (OnFailed) OnFailed("NoFill");
            });
        }
    }
    // Without this call wait_ would be 0 and the first tick would draw at once.
    void StartLoading() { wait_ = service_.settings().load_latency; }

    std::function<void(Action)> post;

private:
    void Post(Action a) {
        if (post) post(std::move(a));
    }
    void BuildStrip() {
        // Kept as a copy, so the impression can still name the creative after SetCreatives has
        // replaced the list.
        creative_ = service_.NextCreative();
        strip_ = HouseBannerStrip::Create(creative_);
        HouseBannerStrip::Place(strip_.get(), position_);
    }
    // The flag is not cleared again, so a view reports one impression however often it is hidden
    // and shown.
    void ReportImpression() {
        impressionReported_ = true;
        AdMetaData meta;
        meta.adType = AdType::Banner;
        meta.network = HouseAdsService::kNetworkName;
        meta.creativeIdentifier = creative_.id;
        meta.impressionDepth = ++impressions_;
        Post([this, meta] {
            if (OnImpression) OnImpression(meta);
        });
    }

    HouseAdsService& service_;
    AdSize size_;
    AdPosition position_ = AdPosition::BottomCenter;
    bool active_ = false, loaded_ = false, impressionReported_ = false;
    float wait_ = 0;
    int impressions_ = 0;
    HouseCreative creative_;
    Platform::Ref<Platform::GameObject> strip_;
};

}  // namespace

// --- Manager ---

class HouseAdsManager : public IAdManager {
public:
    // Slot 0 is the banner, 1 the interstitial and 2 the rewarded ad. The arrays below share this
    // numbering, and Index and AdType(k) rely on AdType having the same values.
    HouseAdsManager(HouseAdsService& service, AdTypeFlags enabled) : service_(service) {
        enabled_[0] = HasAll(enabled, AdTypeFlags::Small);
        enabled_[1] = HasAll(enabled, AdTypeFlags::Interstitial);
        enabled_[2] = HasAll(enabled, AdTypeFlags::Rewarded);
    }
    ~HouseAdsManager() override {
        *alive_ = false;
        // The callbacks are emptied before the objects are destroyed, so neither the ticker nor an
        // open ad can call into a manager that is going away.
        if (HouseAdsTicker* t = ticker_.get()) {
            t->tick = nullptr;
            Platform::Object::Destroy(t->gameObject());
        }
        if (HouseFullScreenAd* ad = showing_.get()) {
            ad->onClosed = nullptr;
            ad->onRewardEarned = nullptr;
            Platform::Object::Destroy(ad->gameObject());
        }
    }

    // Loads advance only through this ticker, so nothing becomes ready before Initialize. Call it
    // once, since ticker_ tracks a single object. The banner is not loaded here; its load starts
    // in GetBannerView.
    void Initialize() override {
        auto* go = Platform::GameObject::Create("HouseAdsTicker", ServiceContainer::container());
        HouseAdsTicker* ticker = go->AddComponent<HouseAdsTicker>();
        ticker->tick = [this](float dt) { Tick(dt); };
        ticker_ = ticker;
        for (int k = 1; k <= 2; ++k)
            if (enabled_[k]) StartLoad(k);
    }
    bool IsEnabled(AdType type) const override { return enabled_[Index(type)]; }
    // Disabling a full-screen kind discards its load and any ready ad, so enabling it again waits
    // a full latency. Disabling the banner hides it, and enabling it does not bring it back by
    // itself.
    void SetEnabled(AdType type, bool enabled) override {
        const int k = Index(type);
        if (enabled_[k] == enabled) return;
        enabled_[k] = enabled;
        if (k == 0) {
            if (banner_ && !enabled) banner_->SetActive(false);
            return;
        }
        if (enabled && !ready_[k]) StartLoad(k);
        if (!enabled) {
            loading_[k] = false;
            ready_[k] = false;
        }
    }
    bool IsReady(AdType type) const override {
        const int k = Index(type);
        // For the banner, ready means that the view exists, not that it has filled.
        if (k == 0) return banner_ != nullptr;
        if (!enabled_[k] || !ready_[k]) return false;
        // With an interval of 30 and a restart 12 seconds ago, a loaded interstitial still answers
        // false. It keeps its load and becomes ready when the 30 seconds are up.
        if (type == AdType::Interstitial &&
            service_.SinceIntervalRestart() < service_.settings().interstitial_interval)
            return false;
        return true;
    }
    void Show(AdType type) override {
        if (type == AdType::Banner) {
            if (banner_) banner_->SetActive(true);
            return;
        }
        const int k = Index(type);
        const bool rewarded = type == AdType::Rewarded;
        // Failures are posted, so the callback runs after Show has returned, and the handler is
        // looked up at that time.
        auto failed = [this, rewarded](std::string error) {
            Post([this, rewarded, error] {
                auto& cb =
                    rewarded ? callbacks.rewardedFailedToShow : callbacks.interstitialFailedToShow;
                if (cb) cb(error);
            });
        };
        if (!IsReady(type)) return failed("AdNotReady");
        // Tested before ready_ is cleared, so a show refused because another ad is open keeps its
        // loaded ad.
        if (showing_) return failed("AnotherAdShowing");
        // From here the load is used up, even if the show then fails, which is why the failure
        // branch starts a new one.
        ready_[k] = false;
        if (service_.settings().fault_show_failure) {
            StartLoad(k);
            return failed("ShowFailed");
        }
        AdMetaData meta;
        meta.adType = type;
        meta.network = HouseAdsService::kNetworkName;
        // Banner, interstitial and rewarded ads all advance the same rotation.
        const HouseCreative& creative = service_.NextCreative();
        meta.creativeIdentifier = creative.id;
        meta.impressionDepth = ++impressions_[k];
        // Queued before the view exists and before Closed can run, so the opening is posted ahead
        // of the completion and the closing.
        Post([this, rewarded, meta] {
            auto& cb = rewarded ? callbacks.rewardedOpening : callbacks.interstitialOpening;
            if (cb) cb(meta);
        });
        if (service_.settings().fault_early_close) {
            // The player leaves at once: closed, never completed.
            Closed(k);
            return;
        }
        HouseFullScreenAd* ad =
            HouseFullScreenAd::Create(type, creative, service_.settings().interstitial_countdown,
                                      service_.settings().rewarded_countdown);
        // The reward is posted separately from the closing, so closing an ad does not by itself
        // report a completion.
        ad->onRewardEarned = [this] {
            Post([this] {
                if (callbacks.rewardedCompleted) callbacks.rewardedCompleted();
            });
        };
        ad->onClosed = [this, k] { Closed(k); };
        showing_ = ad;
    }
    // The size counts only on the first call; later calls return the same view whatever size they
    // pass. The manager keeps ownership of the pointer.
    IAdBannerView* GetBannerView(AdSize size) override {
        if (!banner_) {
            banner_ = std::make_unique<HouseBannerView>(service_, size);
            banner_->post = [this](Action a) { Post(std::move(a)); };
            banner_->StartLoading();
        }
        return banner_.get();
    }
    void EnableReturnToAppAds() override { returnToAppAds_ = true; }

private:
    // Values outside the three slots go to the nearest one, so 5 becomes 2 and the arrays are not
    // overrun.
    static int Index(AdType type) { return std::clamp(static_cast<int>(type), 0, 2); }

    // The queued action holds a weak pointer to alive_, so it is skipped if the manager dies
    // before the next frame. The flag's value also covers the time while the destructor is
    // running.
    void Post(Action action) {
        std::weak_ptr<bool> alive = alive_;
        NextFrameCall::Add([alive, action = std::move(action)] {
            if (auto a = alive.lock(); a && *a) action();
        });
    }
    void StartLoad(int k) {
        loading_[k] = true;
        wait_[k] = service_.settings().load_latency;
    }
    void Closed(int k) {
        // Cleared before the closing is posted, so the game's closed handler can already show
        // another ad.
        showing_.Reset();
        // The interval is measured from the close of an interstitial, not from its opening.
        if (k == 1) service_.RestartInterstitialInterval();
        const bool rewarded = k == 2;
        Post([this, rewarded] {
            auto& cb = rewarded ? callbacks.rewardedClosed : callbacks.interstitialClosed;
            if (cb) cb();
        });
        if (enabled_[k]) StartLoad(k);
    }
    void Tick(float dt) {
        // The order is fixed as interstitial, rewarded, then banner. They share one seeded
        // generator, so changing the order would change which load gets which draw.
        for (int k = 1; k <= 2; ++k) {
            if (!loading_[k]) continue;
            wait_[k] -= dt;
            if (wait_[k] > 0) continue;
            loading_[k] = false;
            if (service_.DrawFill()) {
                ready_[k] = true;
            } else {
                // No fill: a network tries again after a while.
                if (service_.DebugMode())
                    KeldaDebugExtensions::Log(
                        KeldaDebug::ADS,
                        std::string("House ads: no fill for ") + AdTypeName(AdType(k)));
                StartLoad(k);
            }
        }
        if (banner_) banner_->Tick(dt);
    }

    HouseAdsService& service_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool enabled_[3] = {};
    bool loading_[3] = {};
    bool ready_[3] = {};
    float wait_[3] = {};
    int impressions_[3] = {};
    bool returnToAppAds_ = false;
    std::unique_ptr<HouseBannerView> banner_;
    Platform::Ref<HouseAdsTicker> ticker_;
    Platform::Ref<HouseFullScreenAd> showing_;
};

// --- Service ---

HouseAdsService::HouseAdsService(HouseAdsSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {
    // The interval also runs from construction: with an interval of 30, the first interstitial
    // waits 30 seconds even if it loaded after 2.
    intervalStart_ = Platform::Time::realtimeSinceStartupAsDouble();
}

HouseAdsService::~HouseAdsService() {
    if (HouseConsentDialog* d = consentDialog_.get()) {
        d->onAnswer = nullptr;
        Platform::Object::Destroy(d->gameObject());
    }
}

// Starts the rotation from the first creative again. References obtained from NextCreative into
// the old list are no longer valid.
void HouseAdsService::SetCreatives(std::vector<HouseCreative> creatives) {
    creatives_ = std::move(creatives);
    nextCreative_ = 0;
}

const HouseCreative& HouseAdsService::NextCreative() {
    if (creatives_.empty()) return BuiltInCreative();
    // The counter keeps growing and wraps by remainder: with three creatives, a count of 4 picks
    // index 1.
    const HouseCreative& c = creatives_[nextCreative_ % creatives_.size()];
    ++nextCreative_;
    return c;
}

void HouseAdsService::RestartInterstitialInterval() {
    intervalStart_ = Platform::Time::realtimeSinceStartupAsDouble();
}

double HouseAdsService::SinceIntervalRestart() const {
    return Platform::Time::realtimeSinceStartupAsDouble() - intervalStart_;
}

bool HouseAdsService::DrawFill() {
    // Returns before drawing, so the fault leaves the generator where it was.
    if (settings_.fault_no_fill) return false;
    // Drawn even at a fill rate of 1, so changing the rate never shifts the later draws.
    const float draw = random_.value();
    // At a rate of 0.5, a draw of 0.3 fills and 0.7 does not.
    return settings_.fill_rate >= 1.0f || draw < settings_.fill_rate;
}

// ShowConsentDialog stores the enum's number, so Accepted must stay 1 and Denied 2 for an answer
// to read back. A missing or different value counts as not answered.
ConsentStatus HouseAdsService::GetConsentStatus() const {
    const int stored = Platform::PlayerPrefs::GetInt(kConsentKey, 0);
    if (stored == 1) return ConsentStatus::Accepted;
    if (stored == 2) return ConsentStatus::Denied;
    return ConsentStatus::Undefined;
}

std::unique_ptr<IConsentRequest> HouseAdsService::BuildConsentRequest() {
    return std::make_unique<HouseConsentRequest>(*this);
}

void HouseAdsService::ShowConsentDialog(std::function<void(ConsentStatus)> answered) {
    // Only one dialog stays open. The replaced one loses its callback first, so its caller is not
    // told of an answer.
    if (HouseConsentDialog* open = consentDialog_.get()) {
        open->onAnswer = nullptr;
        Platform::Object::Destroy(open->gameObject());
    }
    HouseConsentDialog* dialog = HouseConsentDialog::Create();
    dialog->onAnswer = [answered = std::move(answered)](ConsentStatus status) {
        // Stored before the caller is told, so a GetConsentStatus inside `answered` already sees
        // the new status.
        Platform::PlayerPrefs::SetInt(kConsentKey, static_cast<int>(status));
        NextFrameCall::SavePrefs();
        if (answered) answered(status);
    };
    consentDialog_ = dialog;
}

// Unlike Present, this checks neither the setting nor the stored answer.
void HouseAdsService::ReopenConsentDialog(std::function<void(ConsentStatus)> answered) {
    ShowConsentDialog(std::move(answered));
}

std::unique_ptr<IAdManager> HouseAdsService::BuildManager(
    AdTypeFlags enabled, const std::map<std::string, std::string>& extras) {
    (void)extras;  // our own creatives are not personalised, so the network options change nothing
    if (!Platform::Application::isMobilePlatform() && !Platform::Application::isEditor())
        throw AdsNotSupportedError(
            "House ads: ads are served on phones only; this device is a desktop");
    // A format needs both the caller's flag and the settings': Small and Rewarded requested with
    // only Rewarded configured gives Rewarded. The manager keeps a reference to this service,
    // which must outlive it.
    return std::make_unique<HouseAdsManager>(*this, enabled & settings_.formats);
}

}  // namespace Kelda::ADS
