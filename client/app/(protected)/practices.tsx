import { PracticesScreen } from '@/practices';

export default function ProtectedPracticesRoute() {
  return <PracticesScreen />;
}
