export { PracticesScreen } from './PracticesScreen';
export { inviteToDuel, buildDuelLink } from './duels/inviteToDuel';
export { DuelsCard } from './duels/DuelsCard';
