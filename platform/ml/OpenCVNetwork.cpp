// The network runner module: OpenCV's DNN module behind platform::ONNXNetwork. Built as a
// module that MLModel opens when the first model loads; nothing else links OpenCV.

#include "platform/ml/ONNXNetwork.hpp"

#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>

#include <mutex>

namespace {

// The game predicts on one thread at a time and a 28 x 28 image gains nothing from
// OpenCV's thread pool, so it is turned off once for the process.
void configureOpenCVOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        cv::setNumThreads(1);
        cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    });
}

class OpenCVNetwork final : public platform::ONNXNetwork {
public:
    OpenCVNetwork(cv::dnn::Net net, int height, int width)
        : net_(std::move(net))
        , input_(height, width, CV_32F)
    {
    }

    bool run(const std::uint8_t* pixels, std::size_t bytesPerRow, std::vector<float>& scores, std::string& error) override
    {
        try {
            const cv::Mat grey(input_.rows, input_.cols, CV_8UC1, const_cast<std::uint8_t*>(pixels), bytesPerRow);
            grey.convertTo(input_, CV_32F);
            net_.setInput(cv::dnn::blobFromImage(input_));
            const cv::Mat output = net_.forward();
            if (output.type() != CV_32F || !output.isContinuous()) {
                error = "its output is not one row of scores";
                return false;
            }
            const auto* values = output.ptr<float>();
            scores.assign(values, values + output.total());
            return true;
        } catch (const cv::Exception& failure) {
            error = failure.msg;
            return false;
        }
    }

private:
    cv::dnn::Net net_;
    cv::Mat input_; // float 0..255, reused between predictions
};

} // namespace

extern "C" __attribute__((visibility("default"))) platform::ONNXNetwork* riddles_load_onnx_network(
    const std::uint8_t* bytes, std::size_t size, int height, int width, std::string& error)
{
    configureOpenCVOnce();
    try {
        cv::dnn::Net net = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(bytes), size);
        if (net.empty()) {
            error = "it holds no network";
            return nullptr;
        }
        return new OpenCVNetwork(std::move(net), height, width);
    } catch (const cv::Exception& failure) {
        error = failure.msg;
        return nullptr;
    }
}

static_assert(std::is_same_v<decltype(&riddles_load_onnx_network), platform::ONNXNetworkLoader>);
