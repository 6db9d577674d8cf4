import { PlaceholderScreen } from '@/shell';

export default function PracticeMistakesRoute() {
  return <PlaceholderScreen route="practice/mistakes" />;
}
