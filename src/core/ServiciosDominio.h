#pragma once
// Two domain services kept with the common ones: the refresh of a person's
// service-record user, and the copy of the population under one year into the
// programming.
#include <QString>

namespace vk {

// Rewrites the service-record user (tblRips_Usuarios) of the identity (idType,
// docNumber) through sp_ModificarUsr_Rips. A person who has no service-record user
// yet is left so (nothing to refresh). False on a failure, reported as
// "ModGeneral(Actualizar_RipsUsr)", so that the caller can undo its own save.
bool Actualizar_RipsUsr(const QString& codAdmin, const QString& regimen, const QString& apellido1,
                        const QString& apellido2, const QString& nombre1, const QString& nombre2, int valorEdad,
                        const QString& unidadEdad, const QString& sexo, const QString& codDepto,
                        const QString& codMpio, const QString& zona, const QString& numDoc,
                        const QString& codTipoId);

// Sets the number of persons of the first application (the vaccine's
// strTipoApli_desde / intNumApli_desde) of every vaccine counted in the summaries
// for the age group "0 to 0" in the programming of that kind ("O" official, "A"
// affiliated), place, year, regime and insurer, adding the row when it is
// missing. All or nothing. Failure: "ModGeneral(GrabarPobMenor1AñoEnProgramacion)".
bool GrabarPobMenor1AnoEnProgramacion(const QString& tipo, int personas, const QString& pais,
                                      const QString& region, const QString& depto, const QString& subReg,
                                      const QString& mpio, const QString& ano, const QString& regimen,
                                      const QString& codAdmin);

}  // namespace vk
