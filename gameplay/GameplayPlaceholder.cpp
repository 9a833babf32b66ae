// Keeps the gameplay library a real target until its first sources arrive; the progress store
// that lived here has its own library (progress/).
namespace Velvane::Gameplay {}
