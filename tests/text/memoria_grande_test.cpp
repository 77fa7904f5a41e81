#include "text/memoria_grande.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace vadelto {
namespace {

// Blocks on both sides of the size where they stop coming from the heap keep what is put in
// them as they grow and shrink.
TEST(MemoriaGrande, GuardaLoQueSePoneAUnoYOtroLadoDelUmbral) {
  std::vector<std::uint32_t, MemoriaGrande<std::uint32_t>> numeros;
  for (std::size_t tamano :
       {std::size_t{10}, std::size_t{1} << 20, std::size_t{3} << 20, std::size_t{1000}}) {
    numeros.resize(tamano);
    std::iota(numeros.begin(), numeros.end(), 7u);
    numeros.shrink_to_fit();
    for (std::size_t i = 0; i < tamano; i += 4093) ASSERT_EQ(numeros[i], 7u + i) << tamano;
    EXPECT_EQ(numeros.back(), 7u + tamano - 1);
  }
  TextoGrande texto(std::size_t{5} << 20, 'x');
  texto += "fin";
  EXPECT_EQ(texto.substr(texto.size() - 4), "xfin");
}

}  // namespace
}  // namespace vadelto
