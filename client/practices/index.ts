export { PracticesScreen } from './PracticesScreen';
export { inviteToDuel, buildDuelLink } from './duels/inviteToDuel';
export { toCorrectCount, toDuelRow, toDuelRecord, expiredDuelSessionIds, type DuelRow, type DuelOutcome } from './duels/duelRows';
export { DuelsCard } from './duels/DuelsCard';
