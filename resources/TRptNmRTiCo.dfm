inherited RptNmRTiCo: TRptNmRTiCo
end
