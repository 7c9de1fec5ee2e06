inherited RptNmRTCRE: TRptNmRTCRE
end
