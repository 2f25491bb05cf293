#pragma once
// Builders for the road of one dose: an institution, a person, a vaccine with its
// schedule inside a biological, a lot of a biological or a syringe with its stock,
// and the person and dose of the vaccination record that the road reads.
#include "FixturaVacunas.h"
#include "GeografiaPrueba.h"
#include "RutaDosis.h"

namespace vk::prueba {

inline const QString kIps = QStringLiteral("050010000101");
inline const QString kOtraIps = QStringLiteral("050010000202");

// Two institutions of the test municipality; the first has a tax number.
inline bool instituciones()
{
    return municipioDePrueba() &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " strNomPrestador, strTipoId, strNumId) VALUES ('057', '05', '001', ?, ?, 'NI', ?)"),
                 {kIps, "HOSPITAL DE PRUEBA", "890900001"}) &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " strNomPrestador) VALUES ('057', '05', '001', ?, ?)"),
                 {kOtraIps, "CENTRO DE SALUD"});
}

// A person living in the test municipality.
inline bool personaRegistro(const QString& tipo, const QString& numero, const QString& nacimiento,
                            const QString& sexo, const QString& regimen, int grupoPob)
{
    return fijar(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1,"
                                " strApellido1, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
                                " dtmFecNac, strSexo, strCodEtnia, strCodGrupoPob, logEsquemaCompleto)"
                                " VALUES (?, ?, ?, 'ANA', 'PEREZ', '057', '01', '05', '01', '001', ?, ?, 6, ?, ?)"),
                 {numero, tipo, regimen, nacimiento, sexo, grupoPob, false});
}

// A biological holding vaccines, each counted in the summaries or not, with its procedure.
inline bool biologico(const QString& codigo, const QString& nombre, const QList<QPair<QString, bool>>& vacunas,
                      const QString& procedimiento = QString())
{
    if (!fijar(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol, logInyectada) VALUES (?, ?, ?)"),
               {codigo, nombre, true}))
        return false;
    for (const auto& [vacuna, resumen] : vacunas)
        if (!fijar(QStringLiteral("INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna, logResumen, logHistoria)"
                                  " VALUES (?, ?, ?, ?)"),
                   {codigo, vacuna, resumen, true}))
            return false;
    if (procedimiento.isEmpty())
        return true;
    return fijar(QStringLiteral("INSERT INTO tblProcedimientos (strCodProc, strNomProc) VALUES (?, ?)"),
                 {procedimiento, nombre}) &&
           fijar(QStringLiteral("INSERT INTO tblProcedimXBiol (strCodBiol, strCodProc) VALUES (?, ?)"),
                 {codigo, procedimiento});
}

// A lot of `cantidad` units received at the institution: its header, its entry
// movement and the institution's stock of the product (both sectors given).
inline bool lote(const QString& producto, const QString& numero, const QString& tipoInsumo, const QString& sector,
                 int cantidad, double valorUnitario, int stockOficial, int stockPrivado, const QString& ips = kIps)
{
    return fijar(QStringLiteral("INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strCodPresen,"
                                " intCantiPresen, strCodformaprod, strNroLote, strTipoInsumo, logBiolPrell, strCodlab,"
                                " dtmFechaVenc, dtmFechaRecep, intValorUni, strSector, lngCantiActual)"
                                " VALUES (?, ?, '00', ?, '00', ?, ?, ?, 'LAB01', '2030/12/31', '2024/01/02', ?, ?, ?)"),
                 {ips, producto, cantidad, numero, tipoInsumo, false, valorUnitario, sector, cantidad}) &&
           fijar(QStringLiteral("INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab,"
                                " strFechamov, strCodTipomovi, lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor,"
                                " strPersonaMovi, lngConsecutivo, strObservaciones, strSector, dtmFechaSistema)"
                                " VALUES (?, ?, ?, 'LAB01', '2024/01/02', '81', ?, ?, ?, ?, 'PRUEBA', 1, '', ?,"
                                " '2024/01/02')"),
                 {ips, producto, numero, cantidad, valorUnitario, cantidad, cantidad * valorUnitario, sector}) &&
           (contar(QStringLiteral("SELECT COUNT(*) FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ?"
                                  " AND strCodInsumo = ?"),
                   {ips, producto}) > 0 ||
            fijar(QStringLiteral("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo,"
                                 " lngCantMinima_Ofi, lngCantMinima_Pri, lngCantiActual_Ofi, lngCantiActual_Pri,"
                                 " strTipoInsumo) VALUES (?, ?, 0, 0, ?, ?, ?)"),
                  {ips, producto, stockOficial, stockPrivado, tipoInsumo}));
}

// The record of a person born on `nacimiento` (yyyy/MM/dd) and of a dose of the
// vaccine from the biological's lot, applied at the first institution on `fecha`.
inline RegistroVacunacionActual registro(const QString& tipo, const QString& numero, const QString& nacimiento,
                                         const QString& vacuna, const QString& nombreVacuna, const QString& biol,
                                         const QString& loteBiol, const QString& fecha)
{
    RegistroVacunacionActual r;
    PacienteActual& p = r.paciente;
    p.txtDocIdentidad = numero;
    p.gCodTipoId = tipo;
    p.txtNombre1 = QStringLiteral("ANA");
    p.txtApellido1 = QStringLiteral("PEREZ");
    p.ponerFechaNacimiento(nacimiento);
    p.optF = true;
    p.optNO = true;
    p.optUrbana = true;
    p.gUsrCodPais = QStringLiteral("057");
    p.gUsrCodRegion = QStringLiteral("01");
    p.gUsrCodDepto = QStringLiteral("05");
    p.gUsrCodSubReg = QStringLiteral("01");
    p.gUsrCodMpio = QStringLiteral("001");
    p.gCodTipoUsr = QStringLiteral("2");
    p.gCodEtnia = 6;
    p.gCodGrupoPob = 5;
    DosisActual& d = r.dosis;
    d.gCodPais_R = QStringLiteral("057");
    d.gCodRegion_R = QStringLiteral("01");
    d.gCodDepto_R = QStringLiteral("05");
    d.gCodSubReg_R = QStringLiteral("01");
    d.gCodMpio_R = QStringLiteral("001");
    d.gCodIPS_R = kIps;
    d.cmbIPS_R = QStringLiteral("HOSPITAL DE PRUEBA");
    d.strNitIPS = QStringLiteral("890900001");
    d.cmbVacuna_Aplic = nombreVacuna;
    d.cmbCodVacuna = vacuna;
    d.gAplCodVacunaReg = vacuna;
    d.gAplCodBiolReg = biol;
    d.gAplCodLote = loteBiol;
    d.txtLoteBiol = loteBiol;
    d.gAplCodLab = QStringLiteral("LAB01");
    d.gAplNomLab = QStringLiteral("LABORATORIO");
    d.optOficial_B = true;
    d.cmbVacunador = QStringLiteral("VACUNADORA UNO");
    d.gAplCodVacunador = QStringLiteral("V1");
    d.gAplCodVia = QStringLiteral("IM");
    d.gAplCodSitio = QStringLiteral("MSI");
    d.gCodAmbito = QStringLiteral("1");
    d.txtVrProc = QStringLiteral("0");
    d.txtAno_Aplica = fecha.left(4);
    d.txtMes_Aplica = fecha.mid(5, 2);
    d.txtDia_Aplica = fecha.mid(8, 2);
    return r;
}

// The dose of the record draws a syringe from the lot given.
inline void conJeringa(RegistroVacunacionActual& r, const QString& jeringa, const QString& loteJer)
{
    r.dosis.gCodJeringa = jeringa;
    r.dosis.strLoteJeringa = loteJer;
    r.dosis.txtLoteJer = loteJer;
    r.dosis.gHisLoteJer = loteJer;
    r.dosis.gCodLabJeringa = QStringLiteral("LAB01");
    r.dosis.gHisCodLabJer = QStringLiteral("LAB01");
    r.dosis.optOficial_J = true;
}

}  // namespace vk::prueba
