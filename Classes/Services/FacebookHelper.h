#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace qe {
class Array;
class Data;
class Dictionary;
class HttpResponse;
class String;
}  // namespace qe

// The game's access to Facebook. Every request goes through the services bridge (the SDK talks to
// the network) with an "apiTag" in its cargo that comes back with the answer; answers become plain
// dictionaries and are announced on the engine's shared notification centre:
// "RECEIVE_FB_FRIEND_LIST_NOTIFICATION", "RECEIVE_FB_USER_ID_NOTIFICATION",
// "RECEIVE_FB_USER_APPREQUEST_NOTIFICATION", "FB_UPLOAD_IMG_SUCCESS_NOTIFICATION" and, per profile
// picture downloaded into the writable directory's "fb_pic/", "RECEIVE_PROFILE_PIC_NOTIFICATION".
//
// Picture file names are built from a user id and a URL suffix that come from the network, so
// both are reduced to safe characters first: no picture is ever read or written outside "fb_pic/".
class FacebookHelper : public qe::Ref {
public:
    enum ApiTag { API_TAG_FRIEND_LIST = 0, API_TAG_USER = 1, API_TAG_APP_REQUESTS = 2, API_TAG_UPLOAD_PHOTO = 3 };

    static FacebookHelper* getInstance();
    // Drops the singleton (its observers and queue); the next getInstance() starts afresh.
    static void purgeInstance();

    bool init();

    void doLogin();
    void appStartCheckStatus();
    void facebookFriendListFQLRequest();
    void facebookUserIDFQLRequest();
    void facebookAppRequestGraphAPI();
    // `caption` may be null (or empty): no caption is sent then.
    void facebookUploadImage(const unsigned char* bytes, size_t length, const char* caption);

    // "fb_pic/<uid>_pic<ext>", with the id kept to letters, digits, '_' and '-' and the extension
    // to a picture suffix such as ".jpg" (anything else is dropped).
    static std::string getProfilePicRelativePathByID(const std::string& uid, const std::string& ext);
    static qe::String* getProfilePicRelativePathByID(const qe::String* uid, const qe::String* ext);
    static std::string getProfilePicFullPathByID(const std::string& uid, const std::string& ext);
    // The picture suffix of a URL (".jpg"), or "" when it has none that is safe.
    static std::string getPictureExtension(const std::string& url);
    // Whether `relativePath` names a file directly inside "fb_pic/".
    static bool isProfilePicPath(const std::string& relativePath);

    // Tries a picture gets before it is given up, and the wait after its first failure (doubled
    // after each further one).
    static constexpr int kPictureTries = 4;
    static constexpr float kFirstRetryDelay = 10.0f;

    // Queues a picture job: a dictionary with "pic_url" and "pic_path". Jobs are downloaded one
    // at a time, in order; a job without a URL or with a path outside "fb_pic/" is refused, and a
    // job already queued is not queued twice. A download that fails sends its job to the back of
    // the queue, to be tried again after a growing delay (the others go on meanwhile), and after
    // kPictureTries failures the picture is given up.
    void getProfilePicture(qe::Dictionary* job);
    void fetchPendingPictureFromFacebook();
    void onPictureRequestCompleted(qe::HttpResponse* response);
    // Takes one download's answer for `job`: the picture written (only ever inside "fb_pic/") and
    // announced, or the failure counted. The queue is not continued from here.
    void takePictureAnswer(qe::Dictionary* job, qe::HttpResponse* response);

    void tessaraCallBack_facebookApiResponse(qe::Ref* message);
    void tessaraCallBack_facebookDidLogin(qe::Ref* message);
    void tessaraCallBack_facebookDidLogout(qe::Ref* message);
    void tessaraCallBack_facebookApiDidFail(qe::Ref* message);

    qe::Dictionary* getUserInfo() const { return userInfo_; }
    qe::Array* getFriendList() const { return friendList_; }
    qe::Array* getAppRequestList() const { return appRequestList_; }
    qe::Array* getPendingPictures() const { return pendingPictures_; }
    // How often the queued job's download has failed (0 for a job not queued or never failed).
    int getPictureFailures(const qe::Dictionary* job) const;
    bool isDownloadingPicture() const { return downloadingJob_ != nullptr; }

    ~FacebookHelper() override;

private:
    FacebookHelper() = default;
    void sendRequest(const std::string& graphPath, qe::Array* permissions, qe::Dictionary* params, ApiTag tag,
                     int method);
    // A friend-list or user row as {"uid","name","pic_path","pic_url","pic_ext"}.
    static void fillUser(qe::Dictionary* user, const qe::Dictionary* row);
    // The queued job's failures so far, and whether it waits out its retry delay.
    struct PictureRetry {
        const qe::Dictionary* job;
        int failures;
        bool resting;
        std::string timerKey;
    };
    PictureRetry* retryOf(const qe::Dictionary* job);
    void forgetRetry(const qe::Dictionary* job);
    void pictureFailed(qe::Dictionary* job);

    qe::Dictionary* userInfo_ = nullptr;
    qe::Array* friendList_ = nullptr;
    qe::Array* appRequestList_ = nullptr;
    qe::Array* pendingPictures_ = nullptr;
    // The job whose picture is being downloaded (retained), so an answer that outlived a logout
    // is never taken for the job now at the head.
    qe::Dictionary* downloadingJob_ = nullptr;
    std::vector<PictureRetry> retries_;
    unsigned retryTimers_ = 0;
};
