#pragma once

// What one import did with the solved timetable: the teachers and placed entries it wrote,
// and every placed entry whose slot, subject, group or activity no table had, which the
// result document then carries with empty values. The window has no use for it; the
// command-line tool prints it after the import.

#include <cstddef>
#include <string>
#include <vector>

#include "import/resolucion.h"

namespace vadelto {

// A placed entry the resolution could not complete, as SOLUC gives it (Windows-1252).
struct EntradaIncompleta {
  std::string profesor;  // PROF
  EntradaSoluc entrada;
  Faltas faltas;
};

class InformeImportacion {
 public:
  void Profesor() { ++profesores_; }
  void Colocada(const std::string& profesor, const EntradaSoluc& entrada, const Faltas& faltas);
  // Placed SOLUC entries whose teacher PROFT has not: no timetable takes them.
  void SinProfesor(std::size_t entradas) { sinProfesor_ = entradas; }

  std::size_t Profesores() const { return profesores_; }
  std::size_t Colocadas() const { return colocadas_; }
  std::size_t SinProfesor() const { return sinProfesor_; }
  const std::vector<EntradaIncompleta>& Incompletas() const { return incompletas_; }

 private:
  std::size_t profesores_ = 0;
  std::size_t colocadas_ = 0;
  std::size_t sinProfesor_ = 0;
  std::vector<EntradaIncompleta> incompletas_;
};

}  // namespace vadelto
