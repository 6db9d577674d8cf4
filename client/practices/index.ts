export { PracticesScreen } from './PracticesScreen';
export { inviteToDuel } from './duels/inviteToDuel';
export { DuelsCard } from './duels/DuelsCard';
