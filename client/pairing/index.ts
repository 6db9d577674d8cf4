export { ConnectionsCard } from './ConnectionsCard';
export { PairClaimScreen, PairScanScreen } from './PairClaimScreen';
export { captureKeyIcon, isPairingCodeComplete, parsePairingLink, PAIRING_LINK_PATTERNS } from './pairingCode';
