export { PracticeSessionScreen } from './runner/PracticeSessionScreen';
export { MistakesScreen } from './mistakes/MistakesScreen';
export { QuickPracticeScreen } from './quick/QuickPracticeScreen';
