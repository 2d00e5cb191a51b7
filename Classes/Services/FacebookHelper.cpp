/*
 * Sends Facebook requests through TessaraCaller, keeps the answers as user, friend and app request
 * lists, and downloads profile pictures into the writable folder. Each request carries an apiTag
 * that comes back with its answer and selects how it is read; the outcome is then announced by
 * notification. User and friend dictionaries double as picture jobs: they wait in one queue, are
 * fetched one at a time, and failed ones are tried again after growing delays. The shared instance
 * sets up its lists and observers in init, so it should be obtained through getInstance.
 */
#include "Classes/Services/FacebookHelper.h"

#include <algorithm>
#include <cctype>

#include "Classes/Services/FacebookResponseMessage.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraNotifications.h"
#include "engine/base/Array.h"
#include "engine/base/Data.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/base/String.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "extensions/JsonHelper/Number.h"

namespace {

FacebookHelper* instance = nullptr;

constexpr const char* kPictureFolder = "fb_pic/";
constexpr const char* kRetryKeyPrefix = "pictureRetry#";
// Longer ids are cut to this length in file names. isProfilePicPath allows 16 characters more,
// enough for "_pic" and the longest extension, which together take 9.
constexpr size_t kMaxUidLength = 64;

const char* const kPictureExtensions[] = {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp"};

// The cast is needed because isalnum is undefined for negative char values. Dots and slashes do
// not pass, so an id cannot form a path of its own.
bool isSafeNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// Ids from the network may be texts or numbers.
std::string textOf(const qe::Dictionary* row, const char* key) {
    // Text is taken as it is and a number is written out, so 42 becomes "42". A missing key or a
    // value of another type gives an empty string.
    if (qe::String* text = TessaraJsonReader::text(row, key)) return text->getString();
    if (TessaraJsonReader::has(row, key)) {
        if (auto* number = qe::as<Number<long long>>(TessaraJsonReader::member(row, key)))
            return std::to_string(number->getValue());
        if (auto* number = qe::as<Number<int>>(TessaraJsonReader::member(row, key)))
            return std::to_string(number->getValue());
    }
    return std::string();
}

void post(const char* notification, qe::Ref* object = nullptr) {
    qe::NotificationCenter::getInstance()->postNotification(notification, object);
}

}  // namespace

FacebookHelper* FacebookHelper::getInstance() {
    if (!instance) {
        instance = new FacebookHelper();
        instance->init();
    }
    return instance;
}

void FacebookHelper::purgeInstance() {
    if (!instance) return;
    // The pointer is cleared before the teardown, so a later getInstance builds a new helper.
    // Observers and timers refer to the old one and have to go before its reference is released. A
    // running download holds a reference of its own, so the object may live on until that answer
    // arrives.
    FacebookHelper* dying = instance;
    instance = nullptr;
    TessaraCaller::removeAllObservers(dying);
    qe::Scheduler::getInstance().unscheduleAllForTarget(dying);
    dying->release();
}

bool FacebookHelper::init() {
    // The containers are retained because create hands back objects the helper does not own yet;
    // the destructor releases them. The answer handlers use them without a null check, so they
    // have to exist before the observers are added.
    userInfo_ = qe::Dictionary::create();
    userInfo_->retain();
    friendList_ = qe::Array::create();
    friendList_->retain();
    appRequestList_ = qe::Array::create();
    appRequestList_->retain();
    pendingPictures_ = qe::Array::create();
    pendingPictures_->retain();
    TessaraCaller::addObserver(this, &FacebookHelper::tessaraCallBack_facebookApiResponse,
                               TESSARA_FACEBOOK_API_RESPONSE_NOTIFICATION);
    TessaraCaller::addObserver(this, &FacebookHelper::tessaraCallBack_facebookDidLogin,
                               TESSARA_FACEBOOK_DID_LOGIN_NOTIFICATION);
    TessaraCaller::addObserver(this, &FacebookHelper::tessaraCallBack_facebookDidLogout,
                               TESSARA_FACEBOOK_DID_LOGOUT_NOTIFICATION);
    TessaraCaller::addObserver(this, &FacebookHelper::tessaraCallBack_facebookApiDidFail,
                               TESSARA_FACEBOOK_API_DID_FAIL_NOTIFICATION);
    return true;
}

FacebookHelper::~FacebookHelper() {
    qe::releaseAndNull(userInfo_);
    qe::releaseAndNull(friendList_);
    qe::releaseAndNull(appRequestList_);
    qe::releaseAndNull(pendingPictures_);
    qe::releaseAndNull(downloadingJob_);
}

// --- Requests

void FacebookHelper::doLogin() { TessaraCaller::facebookLoginWithReadPermissions(); }

void FacebookHelper::appStartCheckStatus() {
    // A login left from earlier is enough to refresh the user's own data; without one nothing is
    // sent and no login is started.
    if (TessaraCaller::isFacebookLoggedIn()) facebookUserIDFQLRequest();
}

void FacebookHelper::sendRequest(const std::string& graphPath, qe::Array* permissions, qe::Dictionary* params,
                                 ApiTag tag, int method) {
    // The cargo travels with the request and returns in the answer message, where apiTag picks the
    // branch. An answer without it is ignored.
    qe::Dictionary* cargo = qe::Dictionary::create();
    cargo->setObject(Number<int>::numberWithValue(tag), "apiTag");
    TessaraCaller::facebookExecuteApi(graphPath, permissions, params, cargo,
                                      static_cast<TESSARA_FACEBOOK_HTTPMETHOD>(method));
}

void FacebookHelper::facebookFriendListFQLRequest() {
    // Emptied here because the answer only appends to the list, which would otherwise keep the
    // friends of the previous request.
    friendList_->removeAllObjects();
    qe::Dictionary* params = qe::Dictionary::create();
    // The substr over the full length keeps the whole id but makes it a computed column, which is
    // why fillUser looks for the id under "anon" and not "uid".
    params->setObject(qe::String::create("select substr(uid,0,strlen(uid)), name, is_app_user, pic_square from user "
                                         "where uid in (select uid2 from friend where uid1=me()) and is_app_user=1"),
                      "q");
    sendRequest("/fql", nullptr, params, API_TAG_FRIEND_LIST, TESSARA_FACEBOOK_HTTPMETHOD_GET);
}

void FacebookHelper::facebookUserIDFQLRequest() {
    // The dictionary is emptied in place and may still be queued as a picture job, so the queue
    // can meet it without a path or address.
    userInfo_->removeAllObjects();
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::create("select substr(uid,0,strlen(uid)),name, pic_square from user where uid=me()"),
                      "q");
    sendRequest("/fql", nullptr, params, API_TAG_USER, TESSARA_FACEBOOK_HTTPMETHOD_GET);
}

void FacebookHelper::facebookAppRequestGraphAPI() {
    // Cleared before asking, as the answer is appended; at most 30 requests are asked for.
    appRequestList_->removeAllObjects();
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::create("from,application,message,created_time,to,data,id"), "fields");
    params->setObject(qe::String::create("30"), "limit");
    sendRequest("me/apprequests", nullptr, params, API_TAG_APP_REQUESTS, TESSARA_FACEBOOK_HTTPMETHOD_GET);
}

void FacebookHelper::facebookUploadImage(const unsigned char* bytes, size_t length, const char* caption) {
    qe::Dictionary* params = qe::Dictionary::create();
    // With null bytes the length is ignored and the photo is empty data. A null or empty caption
    // is left out of the request altogether.
    params->setObject(qe::Data::create(bytes, bytes ? length : 0), "photo");
    if (caption && *caption) params->setObject(qe::String::create(caption), "caption");
    qe::Array* permissions = qe::Array::create();
    permissions->addObject(qe::String::create("publish_stream"));
    permissions->addObject(qe::String::create("publish_actions"));
    sendRequest("me/photos", permissions, params, API_TAG_UPLOAD_PHOTO, TESSARA_FACEBOOK_HTTPMETHOD_POST);
}

// --- Picture paths

std::string FacebookHelper::getPictureExtension(const std::string& url) {
    // Takes the part from the last dot, cuts it at a query or fragment and lowers the case:
    // "b.JPG?x=1" gives ".JPG?x=1", then ".JPG", then ".jpg". Anything not in the list gives an
    // empty string, so nothing but a known extension gets into a file name.
    const size_t dot = url.rfind('.');
    if (dot == std::string::npos) return std::string();
    std::string extension = url.substr(dot);
    extension = extension.substr(0, extension.find_first_of("?#"));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* allowed : kPictureExtensions)
        if (extension == allowed) return extension;
    return std::string();
}

std::string FacebookHelper::getProfilePicRelativePathByID(const std::string& uid, const std::string& ext) {
    // Characters unfit for a file name become underscores: the id "12/3" with ".png" gives
    // "fb_pic/12_3_pic.png". The second argument may be a whole address or just an extension,
    // since getPictureExtension leaves a listed extension as it is.
    std::string safeUid;
    for (char c : uid) {
        if (safeUid.size() == kMaxUidLength) break;
        safeUid += isSafeNameCharacter(c) ? c : '_';
    }
    return kPictureFolder + safeUid + "_pic" + getPictureExtension(ext);
}

qe::String* FacebookHelper::getProfilePicRelativePathByID(const qe::String* uid, const qe::String* ext) {
    // A null id or extension counts as empty; with both null the path is "fb_pic/_pic".
    return qe::String::create(
        getProfilePicRelativePathByID(uid ? uid->getString() : std::string(), ext ? ext->getString() : std::string()));
}

std::string FacebookHelper::getProfilePicFullPathByID(const std::string& uid, const std::string& ext) {
    return qe::FileUtils::getInstance().getWritablePath() + getProfilePicRelativePathByID(uid, ext);
}

bool FacebookHelper::isProfilePicPath(const std::string& relativePath) {
    // Accepts just a plain file name directly inside the picture folder. "fb_pic/../x" fails on
    // its leading dot, and "fb_pic/a/b.png" on the second slash. Dots further on are allowed
    // because the extension needs one.
    const std::string folder = kPictureFolder;
    if (relativePath.compare(0, folder.size(), folder) != 0) return false;
    const std::string name = relativePath.substr(folder.size());
    if (name.empty() || name.size() > kMaxUidLength + 16 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return isSafeNameCharacter(c) || c == '.'; });
}

// --- Picture queue

void FacebookHelper::getProfilePicture(qe::Dictionary* job) {
    if (!job) return;
    auto* url = qe::as<qe::String>(job->objectForKey("pic_url"));
    auto* path = qe::as<qe::String>(job->objectForKey("pic_path"));
    // A job that can never download (or would write outside fb_pic/) is refused at once.
    if (!url || url->length() == 0 || !path || !isProfilePicPath(path->getString())) return;
    // The same dictionary can be offered again, as userInfo_ is after a new login, and needs no
    // second place in the queue.
    if (pendingPictures_->containsObject(job)) return;
    pendingPictures_->addObject(job);
    fetchPendingPictureFromFacebook();
}

FacebookHelper::PictureRetry* FacebookHelper::retryOf(const qe::Dictionary* job) {
    // Jobs are told apart by address, not by content. The result points into retries_, so use it
    // before entries are added or removed.
    for (PictureRetry& retry : retries_)
        if (retry.job == job) return &retry;
    return nullptr;
}

int FacebookHelper::getPictureFailures(const qe::Dictionary* job) const {
    // A job that has not failed, or whose entry was forgotten, counts as zero failures.
    for (const PictureRetry& retry : retries_)
        if (retry.job == job) return retry.failures;
    return 0;
}

void FacebookHelper::forgetRetry(const qe::Dictionary* job) {
    for (auto it = retries_.begin(); it != retries_.end(); ++it) {
        if (it->job != job) continue;
        // The timer goes first because its key is stored in the entry about to be erased.
        // Returning right after the erase avoids stepping on with an iterator that is no longer
        // valid.
        qe::Scheduler::getInstance().unschedule(this, it->timerKey);
        retries_.erase(it);
        return;
    }
}

void FacebookHelper::fetchPendingPictureFromFacebook() {
    if (downloadingJob_) return;  // one download at a time; its answer continues the queue
    const std::string writable = qe::FileUtils::getInstance().getWritablePath();
    // Looks for the first job that can start now. Jobs with missing data or a picture already on
    // disk are dropped on the way, and resting ones are passed over. If nothing can start, the
    // loop ends without a download, and the next new job or retry timer calls this again.
    size_t index = 0;
    while (index < pendingPictures_->count()) {
        auto* job = qe::as<qe::Dictionary>(pendingPictures_->objectAtIndex(index));
        auto* path = job ? qe::as<qe::String>(job->objectForKey("pic_path")) : nullptr;
        auto* url = job ? qe::as<qe::String>(job->objectForKey("pic_url")) : nullptr;
        // The jobs are dictionaries the game may still change (userInfo is one): check again.
        if (!path || !url || !isProfilePicPath(path->getString()) ||
            qe::FileUtils::getInstance().isFileExist(writable + path->getString())) {
            forgetRetry(job);
            // Removal moves the next job to this index, so the index must not advance.
            pendingPictures_->removeObjectAtIndex(index);
            continue;
        }
        // A job that failed lately waits for its timer; the next one goes first.
        if (PictureRetry* retry = retryOf(job); retry && retry->resting) {
            ++index;
            continue;
        }
        // Held apart from the queue, so the job survives a logout that empties the queue during
        // the download. Being set also blocks a second download.
        qe::assignRetained(downloadingJob_, job);
        // Balanced by the release in the callback, which has to be its last step because it may
        // delete the helper.
        retain();  // kept alive for the request
        qe::HttpRequest* request = qe::HttpRequest::create();
        request->setUrl(url->getString());
        // The tag records the path as it was when the request was sent. takePictureAnswer saves
        // under it and compares it with what the job wants by then.
        request->setTag(path->getString());
        request->setResponseCallback([this](qe::HttpResponse* response) {
            onPictureRequestCompleted(response);
            release();
        });
        qe::HttpClient::getInstance()->send(request);
        return;
    }
}

void FacebookHelper::pictureFailed(qe::Dictionary* job) {
    // A job no longer queued (a logout emptied the queue) is nobody's to retry.
    const size_t index = pendingPictures_->indexOfObject(job);
    if (index == qe::Array::npos) return;
    PictureRetry* retry = retryOf(job);
    if (!retry) {
        // Each entry gets a numbered timer key, such as "pictureRetry#0", so one job's timer can
        // be cancelled without touching the others. The entry and its key stay the same over
        // further failures.
        retries_.push_back({job, 0, false, kRetryKeyPrefix + std::to_string(retryTimers_++)});
        retry = &retries_.back();
    }
    ++retry->failures;
    // This reference keeps the job alive between leaving the queue and joining it again; the
    // release at the end balances it.
    job->retain();
    pendingPictures_->removeObjectAtIndex(index);
    // Once the limit is reached the job is out of the queue and its count is forgotten, so
    // offering it again later starts from zero.
    if (retry->failures >= kPictureTries) {
        forgetRetry(job);
    } else {
        // It rejoins at the end, behind the jobs already waiting, and rests until its timer fires.
        pendingPictures_->addObject(job);
        retry->resting = true;
        // The wait doubles with each failure: the first waits kFirstRetryDelay times 1, the second
        // times 2, the third times 4.
        const float delay = kFirstRetryDelay * static_cast<float>(1 << (retry->failures - 1));
        // Used just as an address to look up the entry, never read through, so the timer does not
        // need to keep the job alive.
        const qe::Dictionary* waiting = job;
        qe::Scheduler::getInstance().schedule(
            this, retry->timerKey,
            [this, waiting](float) {
                // The entry may be gone by now. The queue is tried in either case, and does
                // nothing while another download runs.
                if (PictureRetry* due = retryOf(waiting)) due->resting = false;
                fetchPendingPictureFromFacebook();
            },
            0, 0, delay, false);
    }
    job->release();
}

void FacebookHelper::onPictureRequestCompleted(qe::HttpResponse* response) {
    // Taking the job out of downloadingJob_ lets the fetch at the end start the next one. The
    // reference is released only after the answer has been handled, as that still reads the job.
    qe::Dictionary* finished = downloadingJob_;
    downloadingJob_ = nullptr;  // the reference moves to `finished`
    takePictureAnswer(finished, response);
    qe::releaseAndNull(finished);
    fetchPendingPictureFromFacebook();
}

void FacebookHelper::takePictureAnswer(qe::Dictionary* job, qe::HttpResponse* response) {
    if (!job) return;
    // A missing response, a failed one and one without its request are treated alike: the job is
    // put back to wait or given up.
    if (!response || !response->isSucceed() || !response->getHttpRequest()) {
        pictureFailed(job);
        return;
    }
    const std::string& path = response->getHttpRequest()->getTag();
    if (isProfilePicPath(path)) {
        const std::string full = qe::FileUtils::getInstance().getWritablePath() + path;
        const std::vector<char>& body = response->getResponseData();
        // A picture that cannot be stored is not there for the friend list: it counts as a failed
        // download and is tried again later.
        if (!qe::FileUtils::createDirectories(qe::FileUtils::getInstance().getWritablePath() + kPictureFolder) ||
            !qe::FileUtils::writeFileAtomically(full, body.data(), body.size())) {
            pictureFailed(job);
            return;
        }
    }
    // Only an answer for what the job still asks for is its answer (userInfo is refilled in place
    // by a new login while an old download may still run).
    const size_t index = pendingPictures_->indexOfObject(job);
    auto* wanted = qe::as<qe::String>(job->objectForKey("pic_path"));
    if (index != qe::Array::npos && wanted && wanted->getString() == path) {
        // The job itself is sent along, so a listener can read whose picture arrived and where it
        // lies. Forgetting the retry entry also cancels a timer left over from an earlier failure.
        post("RECEIVE_PROFILE_PIC_NOTIFICATION", job);
        forgetRetry(job);
        pendingPictures_->removeObjectAtIndex(index);
    }
}

// --- Answers

void FacebookHelper::fillUser(qe::Dictionary* user, const qe::Dictionary* row) {
    // Gives friends and the user the same five keys, of which pic_url and pic_path make the
    // dictionary a valid picture job. Id 42 with a picture named "p.jpg" gets the pic_path
    // "fb_pic/42_pic.jpg" and the pic_ext ".jpg". Fields missing from the row become empty
    // strings.
    const std::string uid = textOf(row, "anon");
    const std::string url = textOf(row, "pic_square");
    const std::string extension = getPictureExtension(url);
    user->setObject(qe::String::create(uid), "uid");
    user->setObject(qe::String::create(textOf(row, "name")), "name");
    user->setObject(qe::String::create(getProfilePicRelativePathByID(uid, extension)), "pic_path");
    user->setObject(qe::String::create(url), "pic_url");
    user->setObject(qe::String::create(extension), "pic_ext");
}

void FacebookHelper::tessaraCallBack_facebookApiResponse(qe::Ref* object) {
    auto* message = qe::as<FacebookResponseMessage>(object);
    if (!message) return;
    auto* cargo = qe::as<qe::Dictionary>(message->getCargo());
    // Only answers to our own requests carry an apiTag; anything else is not ours to read.
    if (!TessaraJsonReader::has(cargo, "apiTag")) return;
    auto* response = qe::as<qe::Dictionary>(message->getResponseDict());
    // Null when the answer has no list under "data". The branches then leave their lists alone but
    // still post, so a waiting screen hears that the request has ended.
    auto* data = qe::as<qe::Array>(TessaraJsonReader::member(response, "data"));
    switch (TessaraJsonReader::integer(cargo, "apiTag")) {
        case API_TAG_FRIEND_LIST:
            if (data) {
                for (qe::Ref* entry : *data) {
                    auto* row = qe::as<qe::Dictionary>(entry);
                    if (!row) continue;
                    qe::Dictionary* user = qe::Dictionary::create();
                    fillUser(user, row);
                    // A friend whose picture job is refused, for example for want of an address,
                    // still joins the list below.
                    getProfilePicture(user);
                    friendList_->addObject(user);
                }
            }
            post("RECEIVE_FB_FRIEND_LIST_NOTIFICATION");
            break;
        case API_TAG_USER:
            if (auto* row = data ? qe::as<qe::Dictionary>(data->objectAtIndex(0)) : nullptr) {
                // Filled in place, so pointers to userInfo_ held elsewhere stay valid and see the
                // new user.
                fillUser(userInfo_, row);
                getProfilePicture(userInfo_);
            }
            post("RECEIVE_FB_USER_ID_NOTIFICATION");
            break;
        case API_TAG_APP_REQUESTS:
            if (data) appRequestList_->addObjectsFromArray(data);
            post("RECEIVE_FB_USER_APPREQUEST_NOTIFICATION");
            break;
        case API_TAG_UPLOAD_PHOTO: post("FB_UPLOAD_IMG_SUCCESS_NOTIFICATION"); break;
        default: break;
    }
}

// Login alone fetches nothing here; user data and friends come from the request methods.
void FacebookHelper::tessaraCallBack_facebookDidLogin(qe::Ref*) {}

void FacebookHelper::tessaraCallBack_facebookDidLogout(qe::Ref*) {
    // A download already running is not stopped. Its job is no longer queued, so unless it is
    // queued again its answer causes neither a retry nor a notification.
    userInfo_->removeAllObjects();
    friendList_->removeAllObjects();
    pendingPictures_->removeAllObjects();
    // The timers are cancelled before the entries are cleared, because the entries hold the keys.
    for (const PictureRetry& retry : retries_) qe::Scheduler::getInstance().unschedule(this, retry.timerKey);
    retries_.clear();
}

void FacebookHelper::tessaraCallBack_facebookApiDidFail(qe::Ref*) {}
