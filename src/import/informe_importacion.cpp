/*
 * Counts each placed entry and keeps, with its teacher, any the resolution could not complete.
 */
#include "import/informe_importacion.h"

namespace vadelto {

void InformeImportacion::Colocada(const std::string& profesor, const EntradaSoluc& entrada,
                                  const Faltas& faltas) {
  ++colocadas_;
  if (faltas.Alguna()) incompletas_.push_back({profesor, entrada, faltas});
}

}  // namespace vadelto
