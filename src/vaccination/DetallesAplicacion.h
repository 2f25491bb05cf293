#pragma once
// The load of one recorded dose for the dose-detail window: the dose and the names
// that go with it, the lists the window offers for it (place, institution,
// vaccinator, biological, route, site) and the codes its modify and delete actions
// use later. Plain data: the window copies it into its controls.
#include "RegistroVacunacion.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vk::ModUsrVacunacion {

// (name, code) of each entry of a list, in its order.
using ListaCodigos = QList<QPair<QString, QString>>;

struct DetallesAplicacion {
    // Place of application and institution
    QString cmbPais_H;
    ListaCodigos deptos;            // cmbDepto_H / cmbCodDepto
    QString cmbDepto_H;
    ListaCodigos mpios;             // cmbMpio_H / cmbCodMpio
    QString cmbMpio_H;
    ListaCodigos ips;               // cmbIPS_H: the municipality's active institutions
    QString cmbIPS_H;
    QStringList codigosIps;         // cmbCodIps_H: the institutions that report vaccination
    QString cmbCodIps_H;
    QString txtCodIPS;
    bool txtCodIPSEnLugarDeLista = false;  // no reporting institution: the box shows the code
    ListaCodigos vacunadores;       // cmbVacunador_H / cmbCodVacunador
    QString cmbVacunador_H;
    // Vaccine and biological
    QString txtVacuna;
    QString cmbVacuna_H;
    ListaCodigos biologicos;        // cmbBiol_H / cmbCodBiol
    QString txtBiologico;
    QString cmbBiol_H;
    bool biologicoComoTexto = false;  // no longer linked to the vaccine: shown as text
    QString cmbLab;
    QString txtLote;
    // Application, route, site, date, remarks
    QString lblDosis_Ref;
    QString txtDosis;
    ListaCodigos vias;              // cmbVia_H / cmbCodVia
    QString cmbVia_H;
    ListaCodigos sitios;            // cmbSitioAplica_H / cmbCodSitio
    QString cmbSitioAplica_H;
    QString txtAno_Historia, txtMes_Historia, txtDia_Historia;
    QString txtObserva;
    // Codes the window's modify and delete actions read back
    QString gHisCodIPS, gHisCodPais, gHisCodRegion, gHisCodDepto, gHisCodSubReg, gHisCodMpio;
    QString gHisCodVacuna, gHisCodLote, gHisCodLab, gHisCodJeringa;
};

// Loads the dose (numDoc, tipoId, codVacuna, fecha, tipoApli, numApli) into `d` and
// the dose globals of `dosis` (lots, laboratories, sectors, gAplicacionConLote,
// gAplicacionHistorica, gAplCodBiol, gAplCodLab, gAplTipoApli, gAplNumApli).
// `fecha` comes as "dd/MM/yyyy" and is rewritten to "yyyy/MM/dd". Without such a
// dose nothing but `fecha` changes (false). A failure is reported as
// "ModUsrVacunacion(TraerDetallesAplicacion)" (false).
bool TraerDetallesAplicacion(const QString& numDoc, const QString& tipoId, const QString& codVacuna, QString& fecha,
                             const QString& tipoApli, int numApli, DetallesAplicacion& d, DosisActual& dosis);

}  // namespace vk::ModUsrVacunacion
