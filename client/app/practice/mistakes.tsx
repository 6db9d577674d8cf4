import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PracticeMistakesRoute() {
  return <PlaceholderScreen route="practice/mistakes" />;
}
