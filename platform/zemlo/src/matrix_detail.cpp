#include "matrix/detail.hpp"

#include "Array.hpp"
#include "FakeHostState.hpp"
#include "zemlo/HostError.hpp"

namespace matrix::detail {

void do_legacy_zx_error(plinthos::core::except::IUserException const& error) {
    auto& call = zemlo::fakehost::state::hostErrorCall();
    ++call.calls;
    if (call.returns)
        return;
    throw zemlo::HostError(error);
}

zxArray_tag* do_create_numeric(std::vector<std::size_t> const& dims, zxClassID classId, zxComplexity complexity) {
    return zemlo::detail::createNumeric(dims, classId, complexity);
}

zxArray_tag* do_create_struct(std::vector<std::size_t> const& dims, int nFields, char const* const* fieldNames) {
    return zemlo::detail::createStruct(dims, nFields, fieldNames);
}

char const* noninlined::zx_array_api::zxGetClassName(zxArray_tag const* array) { return ::zxGetClassName(array); }

} // namespace matrix::detail
